#!/usr/bin/env node
// Hostile load against a room server of our own, started on a free loopback port: random and
// mutated frames, wrong types, deep nesting, floods, idle and half-open sockets, seats that
// never acknowledge their join, forged joins and huge request bodies, all at once, while an
// honest pair of clients in one room keeps exchanging numbered calls. Prints what happened as
// JSON: the cases run, server restarts, the pair's lost messages and the server's memory before
// and after (collected).
//
//   node tools/fuzz.js [--seconds 60] [--warmup 5] [--seed 1] [--workers 24] [--check]
//                      [--only kind,kind] [--settle 2]
//
// Memory: a fresh process grows its heaps to what the load needs the first time (the
// allocator's arenas) and keeps them, so the baseline is taken after a warm-up
// of the same hostile load (--warmup seconds, then every socket closed and garbage collected);
// the growth from there over the run is what would pile up. The figure at start-up is shown too.
// --check exits 1 unless the server never restarted, the pair lost nothing, in order, with its
// sockets open, and the server grew by less than 20 MB from the warm baseline. Everything stops
// by itself: each case is bounded in time, the run in --seconds, and the server is stopped.

import { spawn } from "node:child_process";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import WebSocket from "ws";
import { RoomClient, encodeMessage } from "../client/RoomClient.js";

const serverDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const VERSION = "1.16";
const PAIR_ROOM = "FUZZPAIR";
const PAIR_RATE_MS = 100; // 10 calls a second each way, half of what a client may send
const CASE_TIMEOUT_MS = 4000;
const GROWTH_LIMIT_MB = 20;
// V8 grows its young generation under a burst of allocation (up to about 48 MB) and keeps the
// pages after collecting, so between two readings the RSS of a default server swings by some
// 20-30 MB with nothing kept. The server under test runs with a small young generation so that
// the figures show what the relay keeps; FUZZ_NODE_FLAGS="" runs it with V8's own sizing.
const NODE_FLAGS = (process.env.FUZZ_NODE_FLAGS ?? "--max-semi-space-size=2").split(" ").filter(Boolean);

function options(argv) {
  const opts = { seconds: 60, warmup: 5, seed: 1, workers: 24, check: false, only: null, settle: 2 };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === "--check") opts.check = true;
    else if (arg === "--seconds") opts.seconds = Number(argv[++i]);
    else if (arg === "--seed") opts.seed = Number(argv[++i]);
    else if (arg === "--workers") opts.workers = Number(argv[++i]);
    else if (arg === "--only") opts.only = argv[++i].split(",");
    else if (arg === "--settle") opts.settle = Number(argv[++i]);
    else if (arg === "--warmup") opts.warmup = Number(argv[++i]);
    else if (arg === "--json") { /* JSON is the only output */ }
    else throw new Error(`unknown option ${arg}`);
  }
  if (!(opts.seconds > 0 && opts.warmup >= 0 && opts.settle >= 0 && opts.workers > 0 && Number.isInteger(opts.seed))) {
    throw new Error("bad options");
  }
  return opts;
}

// xorshift32: the same seed gives the same sequence of cases.
function generator(seed) {
  let state = (seed >>> 0) || 1;
  const next = () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state / 0x100000000;
  };
  return {
    next,
    int: (n) => Math.floor(next() * n),
    pick: (list) => list[Math.floor(next() * list.length)],
    bytes: (n) => Buffer.from(Array.from({ length: n }, () => Math.floor(next() * 256))),
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function withTimeout(promise, ms) {
  let timer;
  return Promise.race([promise, new Promise((resolve) => { timer = setTimeout(resolve, ms); })])
    .finally(() => clearTimeout(timer));
}

// [SECTION] The server

class ServerUnderTest {
  constructor() {
    this.restarts = 0;
    this.stderrLines = 0;
    this.stopping = false;
  }

  start() {
    return new Promise((resolve, reject) => {
      const child = spawn(process.execPath, ["--expose-gc", ...NODE_FLAGS, path.join(serverDir, "src/main.js")], {
        cwd: serverDir,
        env: { ...process.env, HOST: "127.0.0.1", PORT: this.port ? String(this.port) : "0" },
        stdio: ["ignore", "pipe", "pipe"],
      });
      this.child = child;
      let output = "";
      const timer = setTimeout(() => reject(new Error(`server did not start: ${output}`)), 10000);
      child.stderr.on("data", (chunk) => { this.stderrLines += String(chunk).split("\n").length - 1; });
      child.stdout.on("data", (chunk) => {
        output += chunk;
        const match = output.match(/^listening (\S+):(\d+)$/m);
        if (match) {
          clearTimeout(timer);
          this.port = Number(match[2]);
          this.url = `http://127.0.0.1:${this.port}`;
          resolve();
        }
      });
      child.once("exit", () => {
        clearTimeout(timer);
        if (this.stopping) return;
        this.restarts++;
        this.start().catch(() => {});
      });
    });
  }

  async stats(collect = false) {
    const res = await fetch(`${this.url}/stats${collect ? "?gc" : ""}`);
    return res.json();
  }

  /** Memory once collected: a few collections a little apart, the lowest reading. */
  async collectedMemory() {
    let best = null;
    for (let i = 0; i < 3; i++) {
      const { memoryMB } = await this.stats(true);
      if (best === null || memoryMB.rss < best.rss) best = memoryMB;
      await sleep(300);
    }
    return best;
  }

  stop() {
    this.stopping = true;
    const child = this.child;
    if (!child || child.exitCode !== null) return Promise.resolve();
    return new Promise((resolve) => {
      const killer = setTimeout(() => child.kill("SIGKILL"), 5000);
      child.once("exit", () => {
        clearTimeout(killer);
        resolve();
      });
      child.kill("SIGTERM");
    });
  }
}

// [SECTION] The honest pair

class Pair {
  constructor(server) {
    this.server = server;
    this.sent = 0;
    this.received = 0;
    this.outOfOrder = 0;
  }

  async start() {
    this.a = new RoomClient(this.server.url);
    this.b = new RoomClient(this.server.url);
    this.a.keepInbox = false;
    this.b.keepInbox = false;
    await this.a.create({ gameVersion: VERSION, roomName: PAIR_ROOM, maxPlayers: 4, isVisible: false });
    await this.b.joinByName(PAIR_ROOM, { gameVersion: VERSION });
    this.expected = { [this.a.me]: 0, [this.b.me]: 0 };
    for (const [me, other] of [[this.a, this.b], [this.b, this.a]]) {
      me.on("message", (type, payload) => {
        if (type !== "rpc" || payload.m !== "Seq" || payload.s !== other.me) return;
        this.received++;
        if (payload.a[0] !== this.expected[other.me]) this.outOfOrder++;
        this.expected[other.me] = payload.a[0] + 1;
      });
    }
    this.counters = { [this.a.me]: 0, [this.b.me]: 0 };
    this.timer = setInterval(() => {
      for (const c of [this.a, this.b]) {
        if (c.closed !== null) continue;
        c.send("rpc", { v: 1, m: "Seq", a: [this.counters[c.me]++], t: 1 });
        this.sent++;
      }
    }, PAIR_RATE_MS);
  }

  stopSending() {
    clearInterval(this.timer);
  }

  /** Waits until every call sent has arrived, or a few seconds have passed. */
  async drain() {
    for (let i = 0; i < 50 && this.received < this.sent; i++) await sleep(100);
  }

  get closedCodes() {
    return [this.a.closed, this.b.closed].filter((code) => code !== null);
  }

  stop() {
    this.a?.drop();
    this.b?.drop();
  }
}

// [SECTION] Hostile cases

const TYPES = ["props", "inst", "destroy", "rpc", "master", "flags", "ping", "online", "nope", "__proto__"];

function deepValue(depth) {
  let value = 1;
  for (let i = 0; i < depth; i++) value = [value];
  return value;
}

/** Frames a hostile member sends: each returns a Buffer. */
function frameMakers(rng) {
  const valid = () => encodeMessage("rpc", { v: 1, m: "Junk", a: [rng.int(1000), "x"], t: rng.int(2), b: rng.next() < 0.5 });
  return {
    random: () => rng.bytes(1 + rng.int(600)),
    randomRoomData: () => Buffer.concat([Buffer.from([0x0d]), rng.bytes(rng.int(300))]),
    mutated: () => {
      const bytes = Buffer.from(valid());
      for (let i = 0; i < 1 + rng.int(4); i++) bytes[rng.int(bytes.length)] = rng.int(256);
      return bytes;
    },
    truncated: () => valid().subarray(0, 1 + rng.int(12)),
    wrongTypes: () => encodeMessage(rng.pick(TYPES), rng.pick([
      { v: "1", m: 7 }, { p: [1, 2] }, { t: { x: 1 } }, { a: -1 }, { vis: "yes" }, [1, 2, 3], "text", 42, null,
      { v: 1, m: "M", a: [{ nested: true }] }, { p: { ["k".repeat(40)]: 1 } }, { v: 2 ** 60, m: "Big" },
    ])),
    deepNesting: () => {
      try {
        return encodeMessage("rpc", { v: 1, m: "Deep", a: [deepValue(50 + rng.int(2000))] });
      } catch {
        return encodeMessage("rpc", { v: 1, m: "Deep", a: [deepValue(100)] });
      }
    },
    rawDeepMsgpack: () => Buffer.concat([Buffer.from([0x0d, 0xa3, 0x72, 0x70, 0x63]), Buffer.alloc(900 + rng.int(100), 0x91)]),
    oversized: () => encodeMessage("rpc", { v: 1, m: "Big", a: ["y".repeat(60)], pad: "z".repeat(1100 + rng.int(2000)) }),
    roomChanges: () => encodeMessage(rng.pick(["flags", "master"]), rng.pick([{ open: false }, { vis: true }, { a: 1 }, { a: 2 }])),
    objects: () => encodeMessage(rng.pick(["inst", "destroy"]), rng.pick([{ t: "Obj" }, { v: 1001 }, { v: 2001 }])),
    text: () => "a text frame",
  };
}

class Fuzzer {
  constructor(server, rng) {
    this.server = server;
    this.rng = rng;
    this.frames = frameMakers(rng);
    this.cases = {};
    this.rooms = 0;
    this.open = new Set(); // sockets and clients to end at the close
  }

  count(kind) {
    this.cases[kind] = (this.cases[kind] ?? 0) + 1;
  }

  track(thing) {
    this.open.add(thing);
    return thing;
  }

  untrack(thing) {
    this.open.delete(thing);
  }

  /** A hostile member of the pair's room or of a room of its own. */
  async member() {
    const c = this.track(new RoomClient(this.server.url));
    c.keepInbox = false;
    try {
      if (this.rng.next() < 0.3) await c.joinByName(PAIR_ROOM, { gameVersion: VERSION });
      else await c.create({ gameVersion: VERSION, roomName: `FZ${++this.rooms}`, isVisible: this.rng.next() < 0.5 });
      return c;
    } catch {
      c.drop();
      this.untrack(c);
      return null;
    }
  }

  async frames_(kind) {
    const c = await this.member();
    if (!c) return;
    const make = this.frames[kind];
    const count = 1 + this.rng.int(30);
    for (let i = 0; i < count && c.closed === null; i++) {
      const frame = make();
      if (typeof frame === "string") c.socket.send(frame);
      else c.sendRaw(frame);
      await sleep(this.rng.int(20));
    }
    await sleep(this.rng.int(300));
    if (this.rng.next() < 0.5) await withTimeout(c.leave(), 1000);
    c.drop();
    this.untrack(c);
  }

  async flood() {
    const c = await this.member();
    if (!c) return;
    const frame = encodeMessage("rpc", { v: 1, m: "Flood", a: [1], t: 1, b: true });
    for (let i = 0; i < 300 && c.closed === null; i++) c.sendRaw(frame);
    await sleep(200 + this.rng.int(500));
    c.drop();
    this.untrack(c);
  }

  async hugeFrame() {
    const c = await this.member();
    if (!c) return;
    c.sendRaw(Buffer.concat([Buffer.from([0x0d]), this.rng.bytes(4097 + this.rng.int(60000))]));
    await withTimeout(new Promise((resolve) => c.once("closed", resolve)), 2000);
    c.drop();
    this.untrack(c);
  }

  /** A raw TCP connection sending `text` (or nothing), held open for a while. */
  async rawTcp(text, holdMs) {
    const socket = this.track(net.connect(this.server.port, "127.0.0.1"));
    socket.on("error", () => {});
    socket.on("data", () => {});
    await withTimeout(new Promise((resolve) => socket.once("connect", resolve)), 1000);
    if (text) socket.write(text);
    await withTimeout(new Promise((resolve) => socket.once("close", resolve)), holdMs);
    socket.destroy();
    this.untrack(socket);
  }

  idleSocket() {
    return this.rawTcp("", 1000 + this.rng.int(CASE_TIMEOUT_MS));
  }

  halfHeaders() {
    return this.rawTcp("POST /matchmake/create/ludo HTTP/1.1\r\nHost: fuzz\r\nContent-Le", 1000 + this.rng.int(CASE_TIMEOUT_MS));
  }

  halfBody() {
    return this.rawTcp(
      "POST /matchmake/join/ludo HTTP/1.1\r\nHost: fuzz\r\nContent-Type: application/json\r\nContent-Length: 500\r\n\r\n{\"gameVer",
      1000 + this.rng.int(CASE_TIMEOUT_MS),
    );
  }

  httpGarbage() {
    return this.rawTcp(this.rng.bytes(1 + this.rng.int(2000)).toString("latin1"), 1000);
  }

  async hugeBody() {
    const declared = this.rng.next() < 0.5;
    const socket = this.track(net.connect(this.server.port, "127.0.0.1"));
    socket.on("error", () => {});
    let answered = false;
    socket.on("data", () => { answered = true; });
    await withTimeout(new Promise((resolve) => socket.once("connect", resolve)), 1000);
    socket.write(declared
      ? "POST /matchmake/create/ludo HTTP/1.1\r\nHost: fuzz\r\nContent-Length: 268435456\r\n\r\n"
      : "POST /matchmake/create/ludo HTTP/1.1\r\nHost: fuzz\r\nTransfer-Encoding: chunked\r\n\r\n");
    const chunk = declared ? Buffer.alloc(65536, 0x20) : `10000\r\n${" ".repeat(65536)}\r\n`;
    const deadline = Date.now() + 2000;
    let sent = 0;
    while (!answered && !socket.destroyed && Date.now() < deadline && sent < 256 * 1024 * 1024) {
      sent += 65536;
      if (!socket.write(chunk)) await withTimeout(new Promise((resolve) => socket.once("drain", resolve)), 200);
    }
    socket.destroy();
    this.untrack(socket);
  }

  async badMatchmaking() {
    const cases = [
      ["PUT", "/matchmake/create/ludo", "{}"],
      ["DELETE", "/matchmake/joinById/FUZZPAIR", undefined],
      ["POST", "/matchmake/joinById/%C3%9F", "{\"gameVersion\":\"1.16\"}"],
      ["POST", "/matchmake/joinById/FUZZPAIR/extra", "{\"gameVersion\":\"1.16\"}"],
      ["POST", "/matchmake/create/ludo", "{\"gameVersion\":\"1.16\",\"roomName\":\"\u00df\"}"],
      ["POST", "/matchmake/join/ludo", "{not json"],
      ["POST", "/matchmake/joinOrCreate/ludo", "{\"gameVersion\":\"1.16\"}"],
      ["POST", "/matchmake/create/ludo", JSON.stringify({ gameVersion: VERSION, roomName: "X", props: deepValue(5000) })],
    ];
    const [method, url, body] = this.rng.pick(cases);
    try {
      const res = await fetch(`${this.server.url}${url}`, { method, body, signal: AbortSignal.timeout(2000) });
      await res.arrayBuffer();
    } catch {
      // a refused or reset request is an answer too
    }
  }

  /** A seat taken over HTTP whose socket opens but never answers the join. */
  async neverAcks() {
    let reply;
    try {
      const res = await fetch(`${this.server.url}/matchmake/joinById/${PAIR_ROOM}`, {
        method: "POST", body: JSON.stringify({ gameVersion: VERSION }), signal: AbortSignal.timeout(2000),
      });
      reply = await res.json();
    } catch {
      return;
    }
    if (!reply.room) return; // the room is full
    const ws = this.track(new WebSocket(`ws://127.0.0.1:${this.server.port}/${reply.room.processId}/${reply.room.roomId}?sessionId=${reply.sessionId}`));
    ws.on("error", () => {});
    await withTimeout(new Promise((resolve) => ws.once("close", resolve)), 1000 + this.rng.int(CASE_TIMEOUT_MS));
    ws.terminate();
    this.untrack(ws);
  }

  async forgedJoin() {
    const room = this.rng.pick([PAIR_ROOM, "NOSUCH", "x".repeat(40), "%00"]);
    const ws = this.track(new WebSocket(`ws://127.0.0.1:${this.server.port}/p${this.rng.int(9)}/${room}?sessionId=forged${this.rng.int(1e6)}`));
    ws.on("error", () => {});
    await withTimeout(new Promise((resolve) => ws.once("close", resolve)), 1000);
    ws.terminate();
    this.untrack(ws);
  }

  /** One case, cut short at `endAt` (whatever it left open is closed by closeAll). */
  async runOne(endAt) {
    const kinds = [
      ...Object.keys(this.frames).map((kind) => [kind, () => this.frames_(kind)]),
      ["flood", () => this.flood()],
      ["hugeFrame", () => this.hugeFrame()],
      ["idleSocket", () => this.idleSocket()],
      ["halfHeaders", () => this.halfHeaders()],
      ["halfBody", () => this.halfBody()],
      ["httpGarbage", () => this.httpGarbage()],
      ["hugeBody", () => this.hugeBody()],
      ["badMatchmaking", () => this.badMatchmaking()],
      ["neverAcks", () => this.neverAcks()],
      ["forgedJoin", () => this.forgedJoin()],
    ];
    const [kind, run] = this.rng.pick(this.only ? kinds.filter(([name]) => this.only.includes(name)) : kinds);
    this.count(kind);
    await withTimeout(run().catch(() => {}), Math.max(50, Math.min(CASE_TIMEOUT_MS + 2000, endAt - Date.now())));
  }

  closeAll() {
    for (const thing of this.open) {
      if (thing instanceof RoomClient) thing.drop();
      else if (thing instanceof WebSocket) thing.terminate();
      else thing.destroy?.();
    }
    this.open.clear();
  }
}

// [SECTION] The run

async function main() {
  const opts = options(process.argv.slice(2));
  const rng = generator(opts.seed);
  const server = new ServerUnderTest();
  await server.start();
  const pair = new Pair(server);
  await pair.start();
  await sleep(500);
  const atStart = await server.collectedMemory();

  const fuzzer = new Fuzzer(server, rng);
  fuzzer.only = opts.only;
  const fuzzFor = async (seconds) => {
    const endAt = Date.now() + seconds * 1000;
    const workers = Array.from({ length: opts.workers }, async () => {
      while (Date.now() < endAt) await fuzzer.runOne(endAt);
    });
    await Promise.all(workers);
    fuzzer.closeAll();
    // Give the server time to see every socket go, then collect.
    await sleep(opts.settle * 1000);
    return server.collectedMemory();
  };
  const before = opts.warmup > 0 ? await fuzzFor(opts.warmup) : atStart;
  const after = await fuzzFor(opts.seconds);
  pair.stopSending();
  await pair.drain();
  const stats = await server.stats();
  const pairClosed = pair.closedCodes;
  pair.stop();
  await server.stop();

  const cases = Object.values(fuzzer.cases).reduce((sum, n) => sum + n, 0);
  const lost = pair.sent - pair.received;
  const growth = Math.round((after.rss - before.rss) * 10) / 10;
  const result = {
    serverNodeFlags: NODE_FLAGS,
    seconds: opts.seconds,
    warmupSeconds: opts.warmup,
    seed: opts.seed,
    workers: opts.workers,
    cases,
    casesByKind: Object.fromEntries(Object.entries(fuzzer.cases).sort()),
    serverRestarts: server.restarts,
    pair: { sent: pair.sent, received: pair.received, lost, outOfOrder: pair.outOfOrder, socketsClosed: pairClosed },
    serverMemoryMB: { atStart, before, after, rssGrowth: growth },
    server: { relayed: stats.relayed, dropped: stats.dropped, evicted: stats.evicted, stderrLines: server.stderrLines },
  };
  result.ok = result.serverRestarts === 0 && lost === 0 && pair.outOfOrder === 0 && pairClosed.length === 0
    && growth < GROWTH_LIMIT_MB;
  console.log(JSON.stringify(result, null, 2));
  process.exit(opts.check && !result.ok ? 1 : 0);
}

main().catch((error) => {
  console.error(`fuzz: ${error?.stack ?? error}`);
  process.exit(2);
});
