// The HTTP side of matchmaking, in place of Colyseus's own route: the path is read exactly
// (`/matchmake/{method}/{name}`, nothing before or after), the body is capped and never kept
// past the cap, and methods other than POST are answered. The checks of the options themselves
// are in MatchmakeGuard.js. Depends on Colyseus core.

import { matchMaker } from "@colyseus/core";
import { MAX_BODY_BYTES } from "./limits.js";

const ROUTE = "/matchmake";

/** True for every path the matchmaking route answers, well-formed or not. */
export function isMatchmakePath(pathname) {
  return pathname === ROUTE || pathname.startsWith(`${ROUTE}/`);
}

function corsHeaders(req) {
  return { ...matchMaker.controller.DEFAULT_CORS_HEADERS, ...matchMaker.controller.getCorsHeaders(req) };
}

/**
 * {method, roomName} from the path after /matchmake: the first segment and everything after it,
 * each percent-decoded, so that `/joinById/NAME/extra` names the room "NAME/extra" (which no
 * room can be called) rather than NAME.
 */
export function parseMatchmakePath(pathname) {
  const [method = "", ...rest] = pathname.slice(ROUTE.length + 1).split("/");
  const decode = (segment) => {
    try {
      return decodeURIComponent(segment);
    } catch {
      return segment; // a bad escape: the name as sent, which then fails the name rule
    }
  };
  return { method: decode(method), roomName: rest.map(decode).join("/") };
}

// Answers 413 and ends the connection: once the answer is out the socket is half-closed and no
// longer read, and a moment later (so that the client can read the answer) it is dropped with
// whatever is unread.
function refuseBody(req, res, headers) {
  res.writeHead(413, { ...headers, "Content-Type": "application/json" });
  res.end(JSON.stringify({ error: `request body over ${MAX_BODY_BYTES} bytes` }));
  const { socket } = req;
  res.once("finish", () => {
    socket.end();
    setImmediate(() => socket.pause()); // after the server has set it to drain the body
    setTimeout(() => socket.destroy(), 200).unref();
  });
}

/** Reads at most MAX_BODY_BYTES; resolves with the body, or null after answering 413. */
function readBody(req, res, headers) {
  const declared = Number(req.headers["content-length"]);
  if (declared > MAX_BODY_BYTES) {
    refuseBody(req, res, headers);
    return Promise.resolve(null);
  }
  return new Promise((resolve) => {
    const chunks = [];
    let size = 0;
    const onData = (chunk) => {
      size += chunk.length;
      if (size <= MAX_BODY_BYTES) {
        chunks.push(chunk);
        return;
      }
      req.off("data", onData);
      chunks.length = 0;
      refuseBody(req, res, headers);
      resolve(null);
    };
    req.on("data", onData);
    req.once("end", () => {
      if (size <= MAX_BODY_BYTES) resolve(Buffer.concat(chunks).toString("utf8"));
    });
    req.once("error", () => resolve(null));
  });
}

/** Answers one request under /matchmake. `protocol`: the transport's, copied into the reply. */
export async function handleMatchmake(req, res, pathname, protocol) {
  if (matchMaker.state === matchMaker.MatchMakerState.SHUTTING_DOWN) {
    res.writeHead(503, {});
    res.end();
    return;
  }
  const headers = corsHeaders(req);
  if (req.method === "OPTIONS") {
    res.writeHead(204, headers);
    res.end();
    return;
  }
  if (req.method !== "POST") {
    res.writeHead(405, { ...headers, Allow: "POST, OPTIONS", "Content-Type": "application/json" });
    res.end(JSON.stringify({ error: `method ${req.method} not allowed` }));
    return;
  }
  const body = await readBody(req, res, headers);
  if (body === null) return;
  let reply;
  try {
    const { method, roomName } = parseMatchmakePath(pathname);
    const clientOptions = JSON.parse(body);
    reply = await matchMaker.controller.invokeMethod(method, roomName, clientOptions, {
      token: undefined,
      headers: req.headers,
      ip: req.socket.remoteAddress,
      req,
    });
    if (protocol !== undefined) reply.protocol = protocol;
  } catch (error) {
    reply = { code: error.code, error: error.message };
  }
  res.writeHead(200, { ...headers, "Content-Type": "application/json" });
  res.end(JSON.stringify(reply));
}
