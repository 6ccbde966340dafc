// A small client of the room protocol over the raw Colyseus framing (HTTP matchmaking, then a
// binary WebSocket), used by the server's tests and by the load tool. It does byte for byte
// what the game's C++ room client does, so it doubles as a check of PROTOCOL.md.

import { EventEmitter } from "node:events";
import WebSocket from "ws";
import { Packr, Unpackr } from "@colyseus/msgpackr";

const JOIN_ROOM = 0x0a;
const ERROR = 0x0b;
const LEAVE_ROOM = 0x0c;
const ROOM_DATA = 0x0d;

const packr = new Packr({ useRecords: false });
const unpackr = new Unpackr({ useRecords: false });

export class MatchmakeError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}

/** The bytes of one client message: 0x0d, the type as a fixstr, the msgpack payload. */
export function encodeMessage(type, payload) {
  const typeBytes = Buffer.from(type, "utf8");
  const head = Buffer.from([ROOM_DATA, 0xa0 | typeBytes.length]);
  return payload === undefined ? Buffer.concat([head, typeBytes]) : Buffer.concat([head, typeBytes, packr.pack(payload)]);
}

function decodeMessage(bytes) {
  let offset = 1;
  const head = bytes[offset++];
  let type;
  if (head >= 0xa0 && head <= 0xbf) {
    const length = head - 0xa0;
    type = bytes.toString("utf8", offset, offset + length);
    offset += length;
  } else if (head < 0x80) {
    type = head;
  } else {
    throw new Error(`unexpected type header ${head}`);
  }
  const payload = offset < bytes.length ? unpackr.unpack(bytes.subarray(offset)) : undefined;
  return { type, payload };
}

export class RoomClient extends EventEmitter {
  /** baseUrl: "http://127.0.0.1:PORT" */
  constructor(baseUrl) {
    super();
    this.baseUrl = baseUrl.replace(/\/$/, "");
    this.inbox = [];
    this.waiters = [];
    this.closed = null;
    this.me = 0;
    this.keepInbox = true; // the load tool turns it off and listens to "message" instead
  }

  create(options) {
    return this.matchmake("create/ludo", options);
  }

  joinRandom(options) {
    return this.matchmake("join/ludo", options);
  }

  joinByName(name, options) {
    return this.matchmake(`joinById/${encodeURIComponent(name)}`, options);
  }

  /** Reserves a seat and opens the socket; resolves with the "welcome" payload. */
  async matchmake(path, options) {
    const reply = await this.post(`/matchmake/${path}`, options);
    if (reply.error !== undefined) throw new MatchmakeError(reply.code, reply.error);
    this.room = reply.room;
    this.connect(reply);
    const welcome = await this.next("welcome");
    this.me = welcome.me;
    return welcome;
  }

  async post(path, body) {
    const res = await fetch(`${this.baseUrl}${path}`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: typeof body === "string" ? body : JSON.stringify(body),
    });
    return res.json();
  }

  connect(reply) {
    const address = reply.room.publicAddress ?? new URL(this.baseUrl).host;
    const url = `ws://${address}/${reply.room.processId}/${reply.room.roomId}?sessionId=${reply.sessionId}`;
    this.socket = new WebSocket(url, { perMessageDeflate: false });
    this.socket.binaryType = "nodebuffer";
    this.socket.on("message", (data, isBinary) => this.onFrame(isBinary ? data : Buffer.from(data)));
    this.socket.on("close", (code) => this.onClose(code));
    this.socket.on("error", (error) => this.emit("socket-error", error));
  }

  onFrame(bytes) {
    const code = bytes[0];
    if (code === JOIN_ROOM) {
      this.socket.send(Buffer.from([JOIN_ROOM]));
    } else if (code === ROOM_DATA) {
      const message = decodeMessage(bytes);
      message.receivedAt = performance.now();
      this.emit("message", message.type, message.payload, message.receivedAt);
      this.deliver(message);
    } else if (code === ERROR) {
      this.deliver({ type: "error", payload: { raw: bytes } });
    }
  }

  deliver(message) {
    const index = this.waiters.findIndex((w) => w.type === message.type && w.filter(message.payload));
    if (index >= 0) {
      const [waiter] = this.waiters.splice(index, 1);
      clearTimeout(waiter.timer);
      waiter.resolve(message.payload);
    } else if (this.keepInbox) {
      this.inbox.push(message);
    }
  }

  onClose(code) {
    this.closed = code;
    for (const waiter of this.waiters.splice(0)) {
      clearTimeout(waiter.timer);
      waiter.reject(new Error(`socket closed (${code}) while waiting for "${waiter.type}"`));
    }
    this.emit("closed", code);
  }

  /** The next message of this type (optionally matching filter), in arrival order. */
  next(type, filter = () => true, timeoutMs = 5000) {
    const index = this.inbox.findIndex((m) => m.type === type && filter(m.payload));
    if (index >= 0) return Promise.resolve(this.inbox.splice(index, 1)[0].payload);
    if (this.closed !== null) return Promise.reject(new Error(`socket closed (${this.closed})`));
    return new Promise((resolve, reject) => {
      const waiter = { type, filter, resolve, reject };
      waiter.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        reject(new Error(`no "${type}" message within ${timeoutMs} ms`));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  /** Takes every queued message of a type. */
  drain(type) {
    const taken = this.inbox.filter((m) => m.type === type).map((m) => m.payload);
    this.inbox = this.inbox.filter((m) => m.type !== type);
    return taken;
  }

  send(type, payload) {
    this.sendRaw(encodeMessage(type, payload));
  }

  sendRaw(bytes) {
    if (this.socket?.readyState === WebSocket.OPEN) this.socket.send(bytes, { binary: true });
  }

  /** Leaves with consent and waits for the server to close the socket. */
  leave() {
    if (!this.socket || this.closed !== null) return Promise.resolve(this.closed);
    return new Promise((resolve) => {
      this.socket.once("close", (code) => resolve(code));
      this.sendRaw(Buffer.from([LEAVE_ROOM]));
    });
  }

  /** Drops the socket without leaving, as a lost connection would. */
  drop() {
    this.socket?.terminate();
  }
}
