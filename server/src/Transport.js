// The WebSocket transport with the relay's own handling of a refused socket: one short line per
// refusal, at most a few a second (forged or late joins come by the thousand from a hostile
// client), instead of a stack trace each. Depends on Colyseus and ws.

import { URL } from "node:url";
import { matchMaker, Protocol } from "@colyseus/core";
import { WebSocketClient, WebSocketTransport } from "@colyseus/ws-transport";
import { RateBucket } from "./RateBucket.js";

const LOG_LINES_PER_SECOND = 2;

/** Logs at most `perSecond` lines a second, then one line saying how many were left out. */
export class RateLimitedLog {
  constructor(perSecond, write = (line) => console.error(line)) {
    this.bucket = new RateBucket(perSecond, perSecond);
    this.write = write;
    this.suppressed = 0;
  }

  line(text, nowMs = Date.now()) {
    if (!this.bucket.take(nowMs)) {
      this.suppressed++;
      return;
    }
    if (this.suppressed > 0) {
      this.write(`(${this.suppressed} similar lines left out)`);
      this.suppressed = 0;
    }
    this.write(text);
  }
}

function pong() {
  this.pingCount = 0;
}

export class LudoTransport extends WebSocketTransport {
  constructor(options) {
    super(options);
    this.refusals = new RateLimitedLog(LOG_LINES_PER_SECOND);
    // The base class registered its own handler in its constructor; ours replaces it.
    this.wss.removeAllListeners("connection");
    this.wss.on("connection", (rawClient, req) => this.onSocket(rawClient, req));
  }

  // A frame over the size limit or not a WebSocket frame at all: the close frame (1009, 1002)
  // goes out, but nothing more is read from a peer that may keep streaming, and the socket ends
  // a moment later instead of after the usual 30 s wait for the peer's close.
  onSocketError(rawClient, error) {
    this.refusals.line(`socket error: ${error.message}`);
    setImmediate(() => rawClient._socket?.pause()); // after ws has resumed it to drain
    setTimeout(() => rawClient.terminate(), 500).unref();
  }

  async onSocket(rawClient, req) {
    rawClient.on("error", (error) => this.onSocketError(rawClient, error));
    rawClient.on("pong", pong);
    rawClient.pingCount = 0;
    const url = new URL(`ws://server${req.url.startsWith("/") ? "" : "/"}${req.url}`);
    const sessionId = url.searchParams.get("sessionId");
    const ids = url.pathname.match(/^\/[a-zA-Z0-9_-]+\/([a-zA-Z0-9_-]+)$/);
    const room = ids ? matchMaker.getLocalRoomById(ids[1]) : undefined;
    const client = new WebSocketClient(sessionId, rawClient);
    try {
      if (!room || !room.hasReservedSeat(sessionId, url.searchParams.get("reconnectionToken"))) {
        throw new Error("seat reservation expired.");
      }
      await room._onJoin(client, { headers: req.headers, token: undefined, ip: req.socket.remoteAddress });
    } catch (error) {
      const where = ids ? `room ${ids[1].slice(0, 32)}` : "no room";
      this.refusals.line(`refused a socket (${where}, ${req.socket.remoteAddress}): ${error?.message ?? error}`);
      client.error(error?.code, error?.message, () => rawClient.close(Protocol.WS_CLOSE_WITH_ERROR));
    }
  }
}
