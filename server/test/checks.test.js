// Malformed, oversized and flooding messages are dropped and counted; the room goes on.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { Packr } from "@colyseus/msgpackr";
import { startServer, getJson } from "./serverProcess.js";
import { RoomClient, encodeMessage } from "../client/RoomClient.js";

const VERSION = "1.16";
const packr = new Packr({ useRecords: false });
let server;
const clients = [];

before(async () => { server = await startServer(); });
after(async () => {
  for (const c of clients) c.drop();
  await server.stop();
});

function client(url = server.url) {
  const c = new RoomClient(url);
  clients.push(c);
  return c;
}

async function settle(c) {
  const t = Math.random();
  c.send("ping", { t });
  await c.next("pong", (p) => p.t === t);
}

const raw = (...parts) => Buffer.concat(parts.map((p) => (Buffer.isBuffer(p) ? p : Buffer.from(p))));
const typeBytes = (type) => raw([0x0d, 0xa0 | type.length], Buffer.from(type));
const long = (n) => "x".repeat(n);

// [what, frame bytes, reason]
const BAD = [
  ["over 1 kB", encodeMessage("rpc", { v: 1, m: "Big", a: [long(60), long(60)], pad: long(1100) }), "size"],
  ["truncated msgpack", raw(typeBytes("rpc"), [0x83, 0xa1, 0x76]), "malformed"],
  ["bytes after the payload", raw(encodeMessage("rpc", { v: 1, m: "M" }), [0x01]), "malformed"],
  ["type header cut short", raw([0x0d, 0xa5, 0x72]), "malformed"],
  ["empty type", raw([0x0d, 0xa0]), "malformed"],
  ["only the room-data byte", raw([0x0d]), "malformed"],
  ["bytes message", raw([0x11, 0xa3], Buffer.from("rpc"), [1, 2, 3]), "malformed"],
  ["unknown protocol byte", raw([0x42, 0x00]), "malformed"],
  ["unknown type", encodeMessage("teleport", { v: 1 }), "unknown"],
  ["prototype name as type", encodeMessage("__proto__", {}), "unknown"],
  ["numeric type", raw([0x0d, 0x05], packr.pack({ v: 1 })), "unknown"],
  ["payload not a map", encodeMessage("rpc", [1, "M"]), "shape"],
  ["missing view", encodeMessage("rpc", { m: "M" }), "shape"],
  ["extra field", encodeMessage("rpc", { v: 1, m: "M", x: 1 }), "shape"],
  ["nine arguments", encodeMessage("rpc", { v: 1, m: "M", a: [1, 2, 3, 4, 5, 6, 7, 8, 9] }), "shape"],
  ["method name of 33", encodeMessage("rpc", { v: 1, m: long(33) }), "shape"],
  ["string argument of 65", encodeMessage("rpc", { v: 1, m: "M", a: [long(65)] }), "shape"],
  ["nested argument", encodeMessage("rpc", { v: 1, m: "M", a: [[1]] }), "shape"],
  ["binary argument", encodeMessage("rpc", { v: 1, m: "M", a: [Buffer.from([1])] }), "shape"],
  ["bad target", encodeMessage("rpc", { v: 1, m: "M", t: 2 }), "shape"],
  ["call on no object", encodeMessage("rpc", { v: 7001, m: "M" }), "permission"],
  ["view 0", encodeMessage("rpc", { v: 0, m: "M" }), "permission"],
  ["seventeen properties", encodeMessage("props", { p: Object.fromEntries(Array.from({ length: 17 }, (_, i) => [`k${i}`, i])) }), "shape"],
  ["prototype property key", raw(typeBytes("props"), [0x81, 0xa1, 0x70, 0x81, 0xa9], Buffer.from("__proto__"), [0x01]), "shape"],
  ["property value a map", encodeMessage("props", { p: { name: { x: 1 } } }), "shape"],
  ["template name of 33", encodeMessage("inst", { t: long(33) }), "shape"],
  ["empty flags", encodeMessage("flags", {}), "shape"],
  ["master not an int", encodeMessage("master", { a: "1" }), "shape"],
];

test("every malformed message is refused, counted and never relayed", async () => {
  const name = "700001";
  const good = client();
  await good.create({ gameVersion: VERSION, roomName: name, isVisible: false, maxPlayers: 2 });
  good.send("inst", { t: "OnLinePlayer" });
  await good.next("inst");
  const before = (await getJson(`${server.url}/stats`)).dropped;

  const expectedDrops = {};
  for (const [what, bytes, reason] of BAD) {
    const bad = client();
    await bad.joinByName(name, { gameVersion: VERSION });
    bad.sendRaw(bytes);
    const refused = await bad.next("refused");
    assert.equal(refused.reason, reason, what);
    assert.equal(typeof refused.text, "string");
    await settle(bad);
    await bad.leave();
    expectedDrops[reason] = (expectedDrops[reason] ?? 0) + 1;
  }

  await settle(good);
  // The good player saw players come and go, and nothing else from them.
  for (const type of ["rpc", "props", "inst", "flags", "master", "destroyed"]) assert.deepEqual(good.drain(type), [], type);
  const after = (await getJson(`${server.url}/stats`)).dropped;
  for (const [reason, count] of Object.entries(expectedDrops)) assert.equal(after[reason] - before[reason], count, reason);

  // The room still relays.
  const friend = client();
  await friend.joinByName(name, { gameVersion: VERSION });
  good.send("rpc", { v: 1001, m: "IncBetRPC", a: [140], t: 1 });
  assert.deepEqual(await friend.next("rpc"), { s: 1, v: 1001, m: "IncBetRPC", a: [140] });
});

test("a flooding client is held to 20 messages a second; the others go on", async () => {
  const name = "700002";
  const flooder = client();
  await flooder.create({ gameVersion: VERSION, roomName: name, isVisible: false });
  const calm = client();
  await calm.joinByName(name, { gameVersion: VERSION });
  const watcher = client();
  await watcher.joinByName(name, { gameVersion: VERSION });
  const before = (await getJson(`${server.url}/stats`)).dropped.rate;

  const frames = Array.from({ length: 200 }, (_, i) => encodeMessage("rpc", { v: 1, m: "Flood", a: [i], t: 1 }));
  for (const frame of frames) flooder.sendRaw(frame);
  calm.send("rpc", { v: 1, m: "Calm", t: 1 });
  const calmCall = await watcher.next("rpc", (c) => c.m === "Calm");
  assert.equal(calmCall.s, 2);
  await settle(calm);
  await new Promise((r) => setTimeout(r, 50)); // let the flood's tail reach the server
  await settle(watcher);

  const relayed = watcher.drain("rpc").filter((c) => c.m === "Flood");
  assert.ok(relayed.length >= 20 && relayed.length < 40, `relayed ${relayed.length}`);
  assert.deepEqual(relayed.map((c) => c.a[0]), relayed.map((_, i) => i), "the first ones pass, in order");
  const dropped = (await getJson(`${server.url}/stats`)).dropped.rate - before;
  assert.equal(dropped, 200 - relayed.length);
  // Refusal notices are limited too, so a flood cannot be turned back on the server.
  assert.ok(flooder.drain("refused").length <= 10);
});

test("a text frame is dropped; a frame over 4 kB closes only the sender's socket", async () => {
  const name = "700003";
  const keeper = client();
  await keeper.create({ gameVersion: VERSION, roomName: name, isVisible: false });
  const texter = client();
  await texter.joinByName(name, { gameVersion: VERSION });
  texter.socket.send("\x0d\xa3rpc");
  assert.equal((await texter.next("refused")).reason, "malformed");
  await settle(texter);

  const bad = client();
  await bad.joinByName(name, { gameVersion: VERSION });
  const closed = new Promise((r) => bad.once("closed", r));
  bad.sendRaw(Buffer.alloc(5000, 0x0d));
  assert.equal(await closed, 1009);
  assert.equal((await keeper.next("left", (l) => l.a === bad.me)).a, bad.me);
  const friend = client();
  await friend.joinByName(name, { gameVersion: VERSION });
  keeper.send("rpc", { v: 1, m: "StillHere", t: 1 });
  assert.equal((await friend.next("rpc")).m, "StillHere");
});

test("each player keeps only its share of the buffer, its newest calls, and nobody is refused", async () => {
  const fast = await startServer({ LUDO_MESSAGES_PER_SECOND: "100000" });
  try {
    const name = "700004";
    const flooder = client(fast.url);
    await flooder.create({ gameVersion: VERSION, roomName: name, isVisible: false, maxPlayers: 4 });
    const honest = client(fast.url);
    await honest.joinByName(name, { gameVersion: VERSION });
    for (let i = 0; i < 600; i++) flooder.send("rpc", { v: 1, m: "Junk", a: [i], t: 1, b: true });
    await settle(flooder);
    honest.send("rpc", { v: 1, m: "IncBetRPC", a: [140], b: true });
    assert.deepEqual((await honest.next("rpc", (c) => c.s === honest.me)).a, [140]);
    assert.equal(honest.drain("rpc").filter((c) => c.m === "Junk").length, 600); // all relayed live

    const late = client(fast.url);
    await late.joinByName(name, { gameVersion: VERSION });
    await settle(late);
    const replayed = late.drain("rpc");
    const junk = replayed.filter((c) => c.s === flooder.me).map((c) => c.a[0]);
    assert.equal(junk.length, 128); // 512 shared by four seats
    assert.deepEqual([junk[0], junk.at(-1)], [472, 599]);
    assert.deepEqual(replayed.at(-1), { s: honest.me, v: 1, m: "IncBetRPC", a: [140] });
    const stats = await getJson(`${fast.url}/stats`);
    assert.equal(stats.evicted, 600 - 128);
    assert.equal(flooder.drain("refused").length, 0);
  } finally {
    await fast.stop();
  }
});
