// The one room type of online play: a stateless relay between the devices of one match.
// It holds no game rules; every device runs the match itself. Depends on Colyseus core only.

import { Room, ServerError, ClientState, Protocol, ErrorCode, matchMaker } from "@colyseus/core";
import { Unpackr } from "@colyseus/msgpackr";
import {
  DEFAULT_PLAYERS, JOIN_ACK_MS, MAX_BUFFERED_CALLS, MAX_CREATIONS, MAX_LIVE_OBJECTS, MAX_MESSAGE_BYTES,
  MESSAGES_PER_SECOND, REFUSALS_PER_SECOND, VIEWS_PER_ACTOR,
} from "./limits.js";
import { RateBucket } from "./RateBucket.js";
import { counters } from "./DropCounters.js";
import { applyProps, argsOrNull, fieldsOrNull, isInt, isName, isScalar, propEntriesOrNull, propsObject } from "./Shape.js";
import { claimRoomName, releaseRoomName } from "./RoomNames.js";

// Maps decode as Map so that no client key can touch an object prototype; no records.
const unpacker = new Unpackr({ mapsAsObjects: false, useRecords: false });

const STRING_FIXSTR_MIN = 0xa0;
const STRING_FIXSTR_MAX = 0xbf;
const STRING_8 = 0xd9;
const NUMBER_TYPE_HEADS = new Set([0xcc, 0xcd, 0xce, 0xcf, 0xd0, 0xd1, 0xd2, 0xd3, 0xca, 0xcb]);

/** Reads the message type after the 0x0d byte: {type, offset}; null when it cannot be read. */
function readType(buffer) {
  if (buffer.length < 2) return null;
  const head = buffer[1];
  let length;
  let start;
  if (head >= STRING_FIXSTR_MIN && head <= STRING_FIXSTR_MAX) {
    length = head - STRING_FIXSTR_MIN;
    start = 2;
  } else if (head === STRING_8 && buffer.length >= 3) {
    length = buffer[2];
    start = 3;
  } else if (head < 0x80 || NUMBER_TYPE_HEADS.has(head)) {
    return { type: null, offset: buffer.length }; // a numeric type: we define none
  } else {
    return null;
  }
  if (length === 0 || start + length > buffer.length) return null;
  return { type: buffer.toString("utf8", start, start + length), offset: start + length };
}

function readPayload(buffer, offset) {
  if (offset >= buffer.length) return undefined;
  const values = unpacker.unpackMultiple(buffer.subarray(offset));
  if (values.length !== 1) throw new Error("trailing bytes");
  return values[0];
}

class Refusal extends Error {
  constructor(reason, text) {
    super(text);
    this.reason = reason;
  }
}

function refuse(reason, text) {
  throw new Refusal(reason, text);
}

export class LudoRoom extends Room {
  onCreate(options) {
    // No state to patch: without this every room would run a 20 Hz timer for nothing.
    this.patchRate = null;
    this.roomId = options.roomName;
    this.listing.roomId = this.roomId;
    this.gameVersion = options.gameVersion;
    this.maxClients = options.maxPlayers ?? DEFAULT_PLAYERS;
    this.listing.maxClients = this.maxClients;
    this.isOpen = options.isOpen !== false;
    this.nextActor = 1;
    this.masterActor = 0;
    this.playersBySession = new Map();
    this.playersByActor = new Map();
    this.objects = new Map(); // view id -> {v, o, t, d}
    this.bufferedCalls = []; // {s, v, m, a} in send order
    this.handlers = {
      props: (player, payload) => this.onProps(player, payload),
      inst: (player, payload) => this.onInstantiate(player, payload),
      destroy: (player, payload) => this.onDestroy(player, payload),
      rpc: (player, payload) => this.onCall(player, payload),
      master: (player, payload) => this.onMaster(player, payload),
      flags: (player, payload) => this.onFlags(player, payload),
      ping: (player, payload) => this.onPing(player, payload),
      online: (player, payload) => this.onOnline(player, payload),
    };
    return this.claimAndConfigure(options);
  }

  async claimAndConfigure(options) {
    if (!(await claimRoomName(this.presence, this.roomId))) {
      throw new ServerError(ErrorCode.MATCHMAKE_INVALID_ROOM_ID, `Room "${this.roomId}" already exists`);
    }
    this.nameClaimed = true;
    await this.setPrivate(options.isVisible === false);
    if (!this.isOpen) await this.lock();
  }

  onJoin(client, options) {
    if (options.gameVersion !== this.gameVersion) {
      throw new ServerError(ErrorCode.MATCHMAKE_INVALID_ROOM_ID, `Room "${this.roomId}" is for another game version`);
    }
    const entries = propEntriesOrNull(options.props ?? {});
    const props = new Map();
    if (entries === null || !applyProps(props, entries)) {
      throw new ServerError(ErrorCode.INVALID_PAYLOAD, "Invalid join options: props");
    }
    const player = {
      actor: this.nextActor++,
      client,
      props,
      liveObjects: 0,
      creations: 0,
      messages: new RateBucket(MESSAGES_PER_SECOND, MESSAGES_PER_SECOND),
      refusals: new RateBucket(REFUSALS_PER_SECOND, REFUSALS_PER_SECOND),
    };
    this.playersBySession.set(client.sessionId, player);
    this.playersByActor.set(player.actor, player);
    if (this.masterActor === 0) this.masterActor = player.actor;

    client.send("welcome", {
      me: player.actor,
      master: this.masterActor,
      room: this.roomInfo(),
      players: [...this.playersByActor.values()].sort((a, b) => a.actor - b.actor)
        .map((p) => ({ a: p.actor, p: propsObject(p.props) })),
      objects: [...this.objects.values()].sort((a, b) => a.v - b.v),
    });
    for (const call of this.bufferedCalls) client.send("rpc", call);
    this.broadcast("joined", { a: player.actor, p: propsObject(props) }, { except: client });
    // Until the socket acknowledges the join, everything sent to it is queued on the server:
    // a socket that never does would hold its seat and a growing queue forever.
    player.ackTimer = setTimeout(() => this.dropUnacknowledged(client), JOIN_ACK_MS);
  }

  dropUnacknowledged(client) {
    if (client.state !== ClientState.JOINING) return;
    client._enqueuedMessages = [];
    client.error(ErrorCode.MATCHMAKE_EXPIRED, "join not acknowledged", () => client.leave(Protocol.WS_CLOSE_WITH_ERROR));
    // A socket that does not read may never take the error frame in: end it regardless.
    setTimeout(() => client.ref.terminate(), 1000).unref();
  }

  onLeave(client) {
    const player = this.playersBySession.get(client.sessionId);
    if (!player) return;
    clearTimeout(player.ackTimer);
    this.playersBySession.delete(client.sessionId);
    this.playersByActor.delete(player.actor);
    for (const view of [...this.objects.keys()]) {
      if (this.objects.get(view).o === player.actor) this.objects.delete(view);
    }
    this.bufferedCalls = this.bufferedCalls.filter((call) => call.s !== player.actor && this.isLiveView(call.v));
    if (this.masterActor === player.actor) {
      this.masterActor = this.playersByActor.size === 0 ? 0 : Math.min(...this.playersByActor.keys());
    }
    this.broadcast("left", { a: player.actor, master: this.masterActor });
  }

  async onDispose() {
    // With Redis presence a subscription left behind keeps a disposed room reachable.
    await this.presence.unsubscribe(`$${this.roomId}`);
    if (this.nameClaimed) await releaseRoomName(this.presence, this.roomId);
  }

  roomInfo() {
    return { name: this.roomId, max: this.maxClients, vis: !this.listing.private, open: this.isOpen };
  }

  isLiveView(view) {
    return (view >= 1 && view < VIEWS_PER_ACTOR) || this.objects.has(view);
  }

  // Every frame from the socket comes here. Colyseus's own handler closes the socket on a
  // payload it cannot decode; a relay must instead drop the message and keep the room going.
  _onMessage(client, buffer) {
    if (client.state === ClientState.LEAVING) return;
    const code = buffer?.[0];
    if (code === Protocol.JOIN_ROOM || code === Protocol.LEAVE_ROOM) {
      super._onMessage(client, buffer);
      return;
    }
    const player = this.playersBySession.get(client.sessionId);
    if (!player) return;
    let type = null;
    try {
      if (!player.messages.take()) refuse("rate", "Too many messages");
      if (buffer.length > MAX_MESSAGE_BYTES) refuse("size", "Message too large");
      if (code !== Protocol.ROOM_DATA) refuse("malformed", "Not a room message");
      const header = readType(buffer);
      if (header === null) refuse("malformed", "Unreadable message type");
      type = header.type;
      const handler = type === null ? undefined : this.handlers[type];
      if (handler === undefined || !Object.hasOwn(this.handlers, type)) refuse("unknown", "Unknown message type");
      let payload;
      try {
        payload = readPayload(buffer, header.offset);
      } catch {
        refuse("malformed", "Unreadable payload");
      }
      handler(player, payload);
      counters.relayed++;
    } catch (error) {
      if (!(error instanceof Refusal)) {
        console.error(`room ${this.roomId}: message failed: ${error?.stack ?? error}`);
        error = new Refusal("malformed", "Message failed");
      }
      counters.drop(error.reason);
      if (player.refusals.take()) {
        client.send("refused", { type: typeof type === "string" ? type.slice(0, 32) : null, reason: error.reason, text: error.message });
      }
    }
  }

  onProps(player, payload) {
    const fields = fieldsOrNull(payload, ["p"]);
    const entries = fields && propEntriesOrNull(fields.p);
    if (!entries) refuse("shape", "props: expected {p: {key: scalar}}");
    if (!applyProps(player.props, entries)) refuse("shape", "props: too many properties");
    this.broadcast("props", { a: player.actor, p: Object.fromEntries(entries) });
  }

  onInstantiate(player, payload) {
    const fields = fieldsOrNull(payload, ["t", "d"]);
    const args = fields && argsOrNull(fields.d);
    if (!fields || !isName(fields.t) || !args) refuse("shape", "inst: expected {t: name, d?: [scalar]}");
    if (player.liveObjects >= MAX_LIVE_OBJECTS || player.creations >= MAX_CREATIONS) refuse("limit", "inst: too many objects");
    player.liveObjects++;
    player.creations++;
    const object = { v: player.actor * VIEWS_PER_ACTOR + player.creations, o: player.actor, t: fields.t, d: args };
    this.objects.set(object.v, object);
    this.broadcast("inst", object);
  }

  onDestroy(player, payload) {
    const fields = fieldsOrNull(payload, ["v"]);
    if (!fields || !isInt(fields.v)) refuse("shape", "destroy: expected {v: view id}");
    const object = this.objects.get(fields.v);
    if (!object || object.o !== player.actor) refuse("permission", "destroy: not an object of this player");
    this.objects.delete(object.v);
    player.liveObjects--;
    this.bufferedCalls = this.bufferedCalls.filter((call) => call.v !== object.v);
    this.broadcast("destroyed", { v: object.v });
  }

  onCall(player, payload) {
    const fields = fieldsOrNull(payload, ["v", "m", "a", "t", "b"]);
    const args = fields && argsOrNull(fields.a);
    if (!fields || !isInt(fields.v) || !isName(fields.m) || !args
      || !(fields.t === undefined || fields.t === 0 || fields.t === 1)
      || !(fields.b === undefined || typeof fields.b === "boolean")) {
      refuse("shape", "rpc: expected {v: view id, m: name, a?: [scalar], t?: 0|1, b?: bool}");
    }
    if (!this.isLiveView(fields.v)) refuse("permission", "rpc: no such view");
    const call = { s: player.actor, v: fields.v, m: fields.m, a: args };
    if (fields.b) this.keepBuffered(call);
    this.broadcast("rpc", call, fields.t === 1 ? { except: player.client } : undefined);
  }

  // Each seat of the room owns an equal share of the buffer, so one player cannot crowd out the
  // others. A player over its share loses its own oldest buffered call: the newest calls are the
  // ones a late joiner needs (the current stake), and a long match never has its moves refused.
  keepBuffered(call) {
    const share = Math.max(1, Math.floor(MAX_BUFFERED_CALLS / this.maxClients));
    let own = 0;
    let oldest = -1;
    for (let i = 0; i < this.bufferedCalls.length; i++) {
      if (this.bufferedCalls[i].s !== call.s) continue;
      if (oldest < 0) oldest = i;
      own++;
    }
    if (own >= share) {
      this.bufferedCalls.splice(oldest, 1);
      counters.evicted++;
    }
    this.bufferedCalls.push(call);
  }

  // The room's shape belongs to the match's flow: the master runs the lobby and closes the room
  // when the match starts, after which nothing about the room changes. A request that asks for
  // what already is changes nothing and is accepted from anyone (every device closes the room
  // again at the start and at the end of a match).
  onMaster(player, payload) {
    const fields = fieldsOrNull(payload, ["a"]);
    if (!fields || !isInt(fields.a)) refuse("shape", "master: expected {a: actor}");
    if (fields.a === this.masterActor) return;
    if (player.actor !== this.masterActor) refuse("permission", "master: only the master may hand the role on");
    if (!this.isOpen) refuse("permission", "master: the room is closed");
    if (!this.playersByActor.has(fields.a)) refuse("permission", "master: no such player");
    this.masterActor = fields.a;
    this.broadcast("master", { a: fields.a });
  }

  onFlags(player, payload) {
    const fields = fieldsOrNull(payload, ["vis", "open"]);
    if (!fields || (fields.vis === undefined && fields.open === undefined)
      || !(fields.vis === undefined || typeof fields.vis === "boolean")
      || !(fields.open === undefined || typeof fields.open === "boolean")) {
      refuse("shape", "flags: expected {vis?: bool, open?: bool}");
    }
    const isVisible = !this.listing.private;
    const vis = fields.vis ?? isVisible;
    const open = fields.open ?? this.isOpen;
    if (vis === isVisible && open === this.isOpen) return;
    if (player.actor !== this.masterActor) refuse("permission", "flags: only the master may change the room");
    if (!this.isOpen) refuse("permission", "flags: the room is closed");
    if (vis !== isVisible) this.setPrivate(!vis).catch(logFailure);
    if (!open) {
      this.isOpen = false;
      this.lock().catch(logFailure);
    }
    this.broadcast("flags", { vis, open: this.isOpen });
  }

  onPing(player, payload) {
    const fields = fieldsOrNull(payload, ["t"]);
    if (!fields || !isScalar(fields.t ?? null)) refuse("shape", "ping: expected {t: number}");
    player.client.send("pong", { t: fields.t ?? null });
  }

  onOnline(player, payload) {
    if (fieldsOrNull(payload, []) === null) refuse("shape", "online: expected {}");
    onlineCounts().then((counts) => player.client.send("online", counts), logFailure);
  }
}

/** Players and rooms over every server process. */
export async function onlineCounts() {
  const all = await matchMaker.stats.fetchAll();
  return {
    players: all.reduce((sum, process) => sum + process.ccu, 0),
    rooms: all.reduce((sum, process) => sum + process.roomCount, 0),
  };
}

function logFailure(error) {
  console.error(`room: ${error?.stack ?? error}`);
}
