// Checks join options before Colyseus sees them and turns its matchmaking errors into the
// messages players read ("No match found", "Room "12345" is full"). Depends on Colyseus core.

import { ErrorCode, ServerError, matchMaker } from "@colyseus/core";
import { MAX_PLAYERS, MAX_VERSION_CHARS, ROOM_TYPE } from "./limits.js";
import { applyProps, propEntriesOrNull } from "./Shape.js";

// Checked on the name exactly as sent, before the (ASCII-only) upper-casing: upper-casing first
// would let "ß" through as "SS".
const ROOM_NAME = /^[A-Za-z0-9_-]{1,32}$/;
const SHOWN_NAME_CHARS = 32;
const METHODS = ["create", "join", "joinById"];

function invalid(field) {
  return new ServerError(ErrorCode.INVALID_PAYLOAD, `Invalid join options: ${field}`);
}

/** The options the room may rely on, or a ServerError naming the first bad field. */
export function checkedOptions(method, options) {
  if (options === null || typeof options !== "object" || Array.isArray(options)) throw invalid("not an object");
  const { gameVersion, props } = options;
  if (typeof gameVersion !== "string" || gameVersion.length === 0 || gameVersion.length > MAX_VERSION_CHARS) {
    throw invalid("gameVersion");
  }
  const entries = propEntriesOrNull(props ?? {});
  if (entries === null || !applyProps(new Map(), entries)) throw invalid("props");
  const checked = { gameVersion, props: Object.fromEntries(entries) };
  if (method !== "create") return checked;

  const { roomName, maxPlayers, isVisible, isOpen } = options;
  if (typeof roomName !== "string" || !ROOM_NAME.test(roomName)) throw invalid("roomName");
  if (maxPlayers !== undefined && !(Number.isInteger(maxPlayers) && maxPlayers >= 1 && maxPlayers <= MAX_PLAYERS)) {
    throw invalid("maxPlayers");
  }
  if (isVisible !== undefined && typeof isVisible !== "boolean") throw invalid("isVisible");
  if (isOpen !== undefined && typeof isOpen !== "boolean") throw invalid("isOpen");
  return { ...checked, roomName: roomName.toUpperCase(), maxPlayers, isVisible, isOpen };
}

async function refusalForListing(name, listing, gameVersion) {
  if (!listing || listing.name !== ROOM_TYPE) return `Room "${name}" does not exist`;
  if (listing.gameVersion !== gameVersion) return `Room "${name}" is for another game version`;
  if (listing.clients >= listing.maxClients) return `Room "${name}" is full`;
  if (listing.locked) return `Room "${name}" is closed`;
  return null;
}

/** A name that breaks the rule, as it may be shown back: no control characters, cut short. */
function shownName(name) {
  return [...name.replace(/[\p{Cc}\p{Cf}]/gu, "")].slice(0, SHOWN_NAME_CHARS).join("");
}

async function joinByName(invoke, sentName, options, auth) {
  if (!ROOM_NAME.test(sentName)) {
    throw new ServerError(ErrorCode.MATCHMAKE_INVALID_ROOM_ID, `Room "${shownName(sentName)}" does not exist`);
  }
  const name = sentName.toUpperCase();
  const before = await refusalForListing(name, await matchMaker.getRoomById(name), options.gameVersion);
  if (before) throw new ServerError(ErrorCode.MATCHMAKE_INVALID_ROOM_ID, before);
  try {
    return await invoke("joinById", name, options, auth);
  } catch (error) {
    // The room changed between the look-up and the seat: filled up, closed or went away.
    const after = await refusalForListing(name, await matchMaker.getRoomById(name), options.gameVersion);
    throw new ServerError(ErrorCode.MATCHMAKE_INVALID_ROOM_ID, after ?? `Room "${name}" is full`);
  }
}

/** Puts the checks in front of Colyseus's matchmaking controller (HTTP /matchmake). */
export function installMatchmakeGuard() {
  const controller = matchMaker.controller;
  if (controller.guarded) return;
  const invoke = controller.invokeMethod.bind(controller);
  controller.exposedMethods = METHODS;
  controller.guarded = true;
  controller.invokeMethod = async (method, roomName, clientOptions, auth) => {
    if (!METHODS.includes(method)) {
      throw new ServerError(ErrorCode.MATCHMAKE_NO_HANDLER, `invalid method "${method}"`);
    }
    if (method !== "joinById" && roomName !== ROOM_TYPE) {
      throw new ServerError(ErrorCode.MATCHMAKE_NO_HANDLER, `provided room name "${roomName}" not defined`);
    }
    const options = checkedOptions(method, clientOptions);
    if (method === "joinById") return joinByName(invoke, String(roomName), options, auth);
    if (method === "join") {
      try {
        return await invoke("join", ROOM_TYPE, options, auth);
      } catch (error) {
        if (error.code === ErrorCode.MATCHMAKE_INVALID_CRITERIA || error.code === ErrorCode.MATCHMAKE_UNHANDLED) {
          throw new ServerError(ErrorCode.MATCHMAKE_INVALID_CRITERIA, "No match found");
        }
        throw error;
      }
    }
    return invoke("create", ROOM_TYPE, options, auth);
  };
}
