// Finding rooms: create, join random, join by name, and every way a join is refused.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import net from "node:net";
import WebSocket from "ws";
import { startServer, getJson } from "./serverProcess.js";
import { RoomClient } from "../client/RoomClient.js";

const VERSION = "1.16";
let server;
const clients = [];

before(async () => { server = await startServer(); });
after(async () => {
  for (const c of clients) c.drop();
  await server.stop();
});

function client() {
  const c = new RoomClient(server.url);
  clients.push(c);
  return c;
}

async function refusal(promise) {
  try {
    await promise;
  } catch (error) {
    return { code: error.code, text: error.message };
  }
  assert.fail("the join was accepted");
}

test("create, join random and join by name meet in one room", async () => {
  const a = client();
  const welcomeA = await a.create({ gameVersion: VERSION, roomName: "100001", props: { name: "Ann" } });
  assert.deepEqual(welcomeA.room, { name: "100001", max: 4, vis: true, open: true });
  assert.equal(welcomeA.me, 1);
  assert.equal(welcomeA.master, 1);

  const b = client();
  const welcomeB = await b.joinRandom({ gameVersion: VERSION, props: { name: "Ben" } });
  assert.equal(welcomeB.room.name, "100001");
  assert.deepEqual(welcomeB.players, [{ a: 1, p: { name: "Ann" } }, { a: 2, p: { name: "Ben" } }]);
  assert.deepEqual(await a.next("joined"), { a: 2, p: { name: "Ben" } });

  const c = client();
  const welcomeC = await c.joinByName("100001", { gameVersion: VERSION });
  assert.equal(welcomeC.me, 3);
  assert.equal(welcomeC.master, 1);
  await Promise.all([a.leave(), b.leave(), c.leave()]);
});

test("a room name is upper-cased, and joining by name ignores case", async () => {
  const a = client();
  assert.equal((await a.create({ gameVersion: VERSION, roomName: "ab123", isVisible: false })).room.name, "AB123");
  const b = client();
  assert.equal((await b.joinByName("ab123", { gameVersion: VERSION })).room.name, "AB123");
  await Promise.all([a.leave(), b.leave()]);
});

test("a taken name is refused until its room is gone", async () => {
  const a = client();
  await a.create({ gameVersion: VERSION, roomName: "55555", isVisible: false });
  assert.deepEqual(await refusal(client().create({ gameVersion: VERSION, roomName: "55555" })),
    { code: 4212, text: 'Room "55555" already exists' });
  // Claims race through the presence: of several creators at once exactly one wins.
  const racing = Array.from({ length: 5 }, () => client());
  const racers = await Promise.allSettled(racing.map((c) => c.create({ gameVersion: VERSION, roomName: "66666" })));
  assert.equal(racers.filter((r) => r.status === "fulfilled").length, 1);
  await racing[racers.findIndex((r) => r.status === "fulfilled")].leave();
  assert.ok(racers.filter((r) => r.status === "rejected").every((r) => r.reason.message === 'Room "66666" already exists'));

  await a.leave();
  const again = client();
  for (let attempt = 0; ; attempt++) {
    try {
      await again.create({ gameVersion: VERSION, roomName: "55555" });
      break;
    } catch (error) {
      // Disposal runs just after the last leave; retry briefly until the name is released.
      if (attempt > 50) throw error;
      await new Promise((r) => setTimeout(r, 20));
    }
  }
  await again.leave();
});

test("join random finds only visible, open rooms of the same version with a free seat", async () => {
  const joinRandom = (version = VERSION) => refusal(client().joinRandom({ gameVersion: version }));
  const noMatch = { code: 4211, text: "No match found" };
  assert.deepEqual(await joinRandom(), noMatch);

  const hidden = client();
  await hidden.create({ gameVersion: VERSION, roomName: "20001", isVisible: false });
  assert.deepEqual(await joinRandom(), noMatch);

  const closed = client();
  await closed.create({ gameVersion: VERSION, roomName: "200002", isOpen: false });
  assert.deepEqual(await joinRandom(), noMatch);

  const full = client();
  await full.create({ gameVersion: VERSION, roomName: "200003", maxPlayers: 1 });
  assert.deepEqual(await joinRandom(), noMatch);

  const other = client();
  await other.create({ gameVersion: "1.15", roomName: "200004" });
  assert.deepEqual(await joinRandom(), noMatch);
  assert.equal((await client().joinRandom({ gameVersion: "1.15" })).room.name, "200004");

  await Promise.all([hidden.leave(), closed.leave(), full.leave(), other.leave()]);
});

test("join by name fails with the server's message", async () => {
  const owner = client();
  await owner.create({ gameVersion: VERSION, roomName: "30001", maxPlayers: 2, isVisible: false });
  const second = client();
  await second.joinByName("30001", { gameVersion: VERSION });

  const cases = [
    ["39999", VERSION, 'Room "39999" does not exist'],
    ["30001", VERSION, 'Room "30001" is full'],
    ["30001", "1.17", 'Room "30001" is for another game version'],
    // The name is checked exactly as sent: nothing is folded, cut out of the path or left over.
    ["no/such", VERSION, 'Room "no/such" does not exist'],
    ["ß", VERSION, 'Room "ß" does not exist'],
    ["ﬀ", VERSION, 'Room "ﬀ" does not exist'],
    ["30001 ", VERSION, 'Room "30001 " does not exist'],
    ["x".repeat(40), VERSION, `Room "${"x".repeat(32)}" does not exist`],
  ];
  for (const [name, version, text] of cases) {
    const got = await refusal(client().joinByName(name, { gameVersion: version }));
    assert.equal(got.text, text, `${name} ${version}`);
  }

  // Paths with more or less than a name after the method: never the room in their first part.
  for (const path of ["joinById/30001/extra", "joinById/%3330001", "joinById/30001%2Fx"]) {
    const reply = await client().post(`/matchmake/${path}`, { gameVersion: VERSION });
    assert.equal(reply.code, 4212, path);
    assert.match(reply.error, /does not exist/, path);
  }

  // Closing the room refuses newcomers even when a seat is free.
  await second.leave();
  await owner.next("left");
  owner.send("flags", { open: false });
  assert.deepEqual(await owner.next("flags"), { vis: false, open: false });
  assert.equal((await refusal(client().joinByName("30001", { gameVersion: VERSION }))).text, 'Room "30001" is closed');
});

test("a full room opens again when a player leaves", async () => {
  const a = client();
  await a.create({ gameVersion: VERSION, roomName: "400001", maxPlayers: 2 });
  const b = client();
  await b.joinRandom({ gameVersion: VERSION });
  assert.equal((await refusal(client().joinRandom({ gameVersion: VERSION }))).text, "No match found");
  b.drop(); // a lost connection frees the seat too
  await a.next("left");
  assert.equal((await client().joinRandom({ gameVersion: VERSION })).room.name, "400001");
});

test("bad join options are refused before any room is touched", async () => {
  const cases = [
    ["create/ludo", { roomName: "12121" }, "Invalid join options: gameVersion"],
    ["create/ludo", { gameVersion: VERSION }, "Invalid join options: roomName"],
    ["create/ludo", { gameVersion: VERSION, roomName: "a b" }, "Invalid join options: roomName"],
    ["create/ludo", { gameVersion: VERSION, roomName: "x".repeat(33) }, "Invalid join options: roomName"],
    ["create/ludo", { gameVersion: VERSION, roomName: "ß" }, "Invalid join options: roomName"],
    ["create/ludo", { gameVersion: VERSION, roomName: "ﬀ" }, "Invalid join options: roomName"],
    ["create/ludo", { gameVersion: VERSION, roomName: "ı1" }, "Invalid join options: roomName"],
    ["create/ludo", { gameVersion: VERSION, roomName: "12121", maxPlayers: 0 }, "Invalid join options: maxPlayers"],
    ["create/ludo", { gameVersion: VERSION, roomName: "12121", isVisible: "no" }, "Invalid join options: isVisible"],
    ["join/ludo", { gameVersion: VERSION, props: { name: "x".repeat(65) } }, "Invalid join options: props"],
    ["join/ludo", { gameVersion: VERSION, props: { nested: { a: 1 } } }, "Invalid join options: props"],
    ["join/ludo", { gameVersion: "1".repeat(17) }, "Invalid join options: gameVersion"],
    ["join/ludo", [1, 2], "Invalid join options: not an object"],
  ];
  for (const [path, body, text] of cases) {
    const reply = await client().post(`/matchmake/${path}`, body);
    assert.deepEqual(reply, { code: 4217, error: text }, JSON.stringify(body));
  }
  const other = await client().post("/matchmake/joinOrCreate/ludo", { gameVersion: VERSION });
  assert.equal(other.code, 4210);
  const notJson = await client().post("/matchmake/join/ludo", "{not json");
  assert.ok(typeof notJson.error === "string");
});

/** Sends raw bytes on a new TCP connection; resolves with what came back once it closed. */
function rawHttp(text, port = server.port, giveUpMs = 15000) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    let reply = "";
    const timer = setTimeout(() => socket.destroy(), giveUpMs);
    socket.on("data", (chunk) => { reply += chunk; });
    socket.on("error", () => {});
    socket.on("close", () => {
      clearTimeout(timer);
      resolve({ reply });
    });
    socket.on("connect", () => { if (text) socket.write(text); });
  });
}

const statusOf = (reply) => Number(reply.match(/^HTTP\/1\.1 (\d+)/)?.[1] ?? 0);

test("unknown methods under /matchmake get 405; oversized bodies 413 at once, never read past the cap", async () => {
  for (const method of ["PUT", "DELETE", "PATCH", "GET"]) {
    const res = await fetch(`${server.url}/matchmake/create/ludo`, { method, body: method === "GET" ? undefined : "{}" });
    assert.equal(res.status, 405, method);
    assert.equal(res.headers.get("allow"), "POST, OPTIONS");
  }
  const before = (await getJson(`${server.url}/stats`)).clients;

  // Declared too big: refused before a byte of the body is read.
  const declared = await rawHttp(
    "POST /matchmake/create/ludo HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 268435456\r\n\r\n{",
  );
  assert.equal(statusOf(declared.reply), 413);

  // Streamed without a length: answered as soon as the cap is passed, long before the client
  // would have finished sending (a server that reads whole bodies answers only at the end).
  const TOTAL = 256 * 1024 * 1024;
  const streamed = await new Promise((resolve) => {
    const socket = net.connect(server.port, "127.0.0.1");
    let reply = "";
    let sent = 0;
    let sentAtReply = -1;
    socket.on("data", (chunk) => {
      if (sentAtReply < 0) sentAtReply = sent;
      reply += chunk;
    });
    socket.on("error", () => {});
    socket.on("close", () => resolve({ reply, sentAtReply }));
    socket.on("connect", () => {
      socket.write("POST /matchmake/create/ludo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
      const chunk = `${(65536).toString(16)}\r\n${" ".repeat(65536)}\r\n`;
      const pump = () => {
        while (sentAtReply < 0 && !socket.destroyed) {
          if (sent >= TOTAL) return socket.end("0\r\n\r\n");
          sent += 65536;
          if (!socket.write(chunk)) return socket.once("drain", pump);
        }
      };
      pump();
    });
  });
  assert.equal(statusOf(streamed.reply), 413);
  assert.ok(streamed.sentAtReply < TOTAL, `answered only after all ${streamed.sentAtReply} bytes`);

  // A body at the cap is read and answered as usual.
  const padded = JSON.stringify({ gameVersion: VERSION, pad: " ".repeat(8192 - 40) }).slice(0, 8192);
  const fits = await fetch(`${server.url}/matchmake/join/ludo`, { method: "POST", body: padded.padEnd(8192) });
  assert.equal(fits.status, 200);
  assert.equal((await getJson(`${server.url}/stats`)).clients, before);
});

test("idle, half-sent and half-read HTTP requests are ended by the server; room sockets are not", async () => {
  const strict = await startServer({ LUDO_HEADERS_TIMEOUT_MS: "1000", LUDO_REQUEST_TIMEOUT_MS: "2000" });
  try {
    const player = new RoomClient(strict.url);
    await player.create({ gameVersion: VERSION, roomName: "910001" });
    const started = Date.now();
    const cases = await Promise.all([
      rawHttp("", strict.port), // connects, sends nothing
      rawHttp("POST /matchmake/create/ludo HTTP/1.1\r\nHost: x\r\n", strict.port), // headers never end
      rawHttp("POST /matchmake/create/ludo HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"v", strict.port),
    ]);
    const tookMs = Date.now() - started;
    assert.ok(tookMs < 8000, `took ${tookMs} ms`); // ended by the server, not by our 15 s give-up
    assert.equal(statusOf(cases[2].reply), 408);
    // The room's socket came through the same HTTP server and outlived every limit.
    const t = Math.random();
    player.send("ping", { t });
    await player.next("pong", (p) => p.t === t);
    assert.equal(player.closed, null);
    player.drop();
  } finally {
    await strict.stop();
  }
});

test("a seat whose socket never acknowledges the join is freed", async () => {
  const quick = await startServer({ LUDO_JOIN_ACK_MS: "300" });
  try {
    const host = new RoomClient(quick.url);
    await host.create({ gameVersion: VERSION, roomName: "900001", maxPlayers: 2, isVisible: false });
    const reply = await host.post("/matchmake/joinById/900001", { gameVersion: VERSION });
    const silent = new WebSocket(`ws://127.0.0.1:${quick.port}/${reply.room.processId}/${reply.room.roomId}?sessionId=${reply.sessionId}`);
    const frames = [];
    silent.on("message", (data) => frames.push(data[0]));
    const closed = new Promise((r) => silent.once("close", r));
    assert.deepEqual(await host.next("joined"), { a: 2, p: {} });
    for (let i = 0; i < 5; i++) host.send("rpc", { v: 1, m: "Queued", t: 0 });
    assert.equal(await closed, 4002);
    assert.deepEqual(frames, [0x0a, 0x0b]); // the join, then the error; nothing queued was sent
    assert.deepEqual(await host.next("left"), { a: 2, master: 1 });
    // The seat is free again.
    const late = new RoomClient(quick.url);
    assert.equal((await late.joinByName("900001", { gameVersion: VERSION })).me, 3);
    late.drop();
    host.drop();
  } finally {
    await quick.stop();
  }
});

test("forged joins print one short line each, a few a second at most", async () => {
  const noisy = await startServer();
  try {
    const forged = Array.from({ length: 200 }, (_, i) => new Promise((resolve) => {
      const ws = new WebSocket(`ws://127.0.0.1:${noisy.port}/p/ROOM${i}?sessionId=forged`);
      ws.on("close", resolve);
      ws.on("error", resolve);
    }));
    await Promise.all(forged);
    const lines = noisy.stderr().split("\n").filter((line) => line !== "");
    assert.ok(lines.length >= 1 && lines.length <= 6, lines.join("\n"));
    assert.ok(lines.every((line) => !line.includes("    at ")), "a stack trace was printed");
    assert.match(lines[0], /refused a socket \(room ROOM\d+, 127\.0\.0\.1\): seat reservation expired/);
  } finally {
    await noisy.stop();
  }
});
