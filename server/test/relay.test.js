// What happens inside a room: properties, objects and view ids, calls, buffering for late
// joiners, the master, leaving, ping and the players-online count.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startServer } from "./serverProcess.js";
import { RoomClient } from "../client/RoomClient.js";

const VERSION = "1.16";
let server;
const clients = [];
let roomCounter = 500000;

before(async () => { server = await startServer(); });
after(async () => {
  for (const c of clients) c.drop();
  await server.stop();
});

/** Waits until everything the server sent this client before a ping has arrived. */
async function settle(c) {
  const t = Math.random();
  c.send("ping", { t });
  await c.next("pong", (p) => p.t === t);
}

/** A private room with `count` players; returns the clients in actor order. */
async function room(count, props = (i) => ({ name: `P${i}` })) {
  const name = String(++roomCounter);
  const players = [];
  for (let i = 0; i < count; i++) {
    const c = new RoomClient(server.url);
    clients.push(c);
    if (i === 0) await c.create({ gameVersion: VERSION, roomName: name, isVisible: false, maxPlayers: 8, props: props(i) });
    else await c.joinByName(name, { gameVersion: VERSION, props: props(i) });
    players.push(c);
  }
  for (let i = 0; i < count; i++) players[i].drain("joined");
  players.roomName = name;
  players.join = async () => {
    const c = new RoomClient(server.url);
    clients.push(c);
    c.welcome = await c.joinByName(name, { gameVersion: VERSION, props: { name: "late" } });
    await settle(c);
    return c;
  };
  return players;
}

test("properties: published on join, changed for everyone, nil removes a key", async () => {
  const players = await room(2, (i) => ({ name: `P${i}`, coinValues: 70, avatarIndex: i }));
  const [a, b] = players;
  a.send("props", { p: { coinValues: 140, name: "Ann" } });
  for (const c of [a, b]) assert.deepEqual(await c.next("props"), { a: 1, p: { coinValues: 140, name: "Ann" } });
  a.send("props", { p: { avatarIndex: null } });
  assert.deepEqual(await b.next("props"), { a: 1, p: { avatarIndex: null } });
  const late = await players.join();
  assert.deepEqual(late.welcome.players[0], { a: 1, p: { name: "Ann", coinValues: 140 } });
  assert.deepEqual(late.welcome.players[1], { a: 2, p: { name: "P1", coinValues: 70, avatarIndex: 1 } });
  assert.deepEqual(await a.next("joined"), { a: 3, p: { name: "late" } });
});

test("objects get view ids that order the same on every device", async () => {
  const players = await room(3);
  const [a, b, c] = players;
  // Creations interleave across players, yet the order by view id is the players' order.
  c.send("inst", { t: "OnLinePlayer" });
  await c.next("inst");
  a.send("inst", { t: "OnLinePlayer", d: [1, "x"] });
  await a.next("inst", (o) => o.o === 1);
  b.send("inst", { t: "OnLinePlayer" });
  await b.next("inst", (o) => o.o === 2);
  a.send("inst", { t: "Marker" });
  const second = await a.next("inst", (o) => o.v === 1002);
  assert.deepEqual(second, { v: 1002, o: 1, t: "Marker", d: [] });

  const late = await players.join();
  assert.deepEqual(late.welcome.objects.map((o) => o.v), [1001, 1002, 2001, 3001]);
  assert.deepEqual(late.welcome.objects[0], { v: 1001, o: 1, t: "OnLinePlayer", d: [1, "x"] });
  assert.deepEqual(late.welcome.players.map((p) => p.a), [1, 2, 3, 4]);

  // Destroying removes the object for everyone and for later joiners.
  a.send("destroy", { v: 1002 });
  assert.deepEqual(await late.next("destroyed"), { v: 1002 });
  b.send("destroy", { v: 1001 }); // not b's object
  assert.equal((await b.next("refused")).reason, "permission");
  const later = await players.join();
  assert.deepEqual(later.welcome.objects.map((o) => o.v), [1001, 2001, 3001]);
});

test("calls to all include the sender, calls to others do not, and order is kept", async () => {
  const [a, b, c] = await room(3);
  a.send("inst", { t: "OnLinePlayer" });
  await a.next("inst");
  a.send("rpc", { v: 1001, m: "RollDaiOnTapRPC", a: [6], t: 1 });
  a.send("rpc", { v: 1001, m: "GotuOnTapRPC", a: ["2"], t: 1 });
  a.send("rpc", { v: 1001, m: "PlayerCallBackRPC", a: [6], t: 0 });
  a.send("rpc", { v: 1, m: "HideButtonRPC" }); // the lobby panel: a scene view
  const expected = [
    { s: 1, v: 1001, m: "RollDaiOnTapRPC", a: [6] },
    { s: 1, v: 1001, m: "GotuOnTapRPC", a: ["2"] },
    { s: 1, v: 1001, m: "PlayerCallBackRPC", a: [6] },
    { s: 1, v: 1, m: "HideButtonRPC", a: [] },
  ];
  for (const other of [b, c]) {
    const got = [];
    for (let i = 0; i < 4; i++) got.push(await other.next("rpc"));
    assert.deepEqual(got, expected);
  }
  assert.deepEqual(await a.next("rpc"), expected[2]);
  assert.deepEqual(await a.next("rpc"), expected[3]);
  await settle(a); // everything a sent before the ping has been handled
  assert.deepEqual(a.drain("rpc"), []);
});

test("a late joiner gets the buffered calls, in order, after the welcome", async () => {
  const players = await room(2);
  const [a, b] = players;
  a.send("inst", { t: "OnLinePlayer" });
  b.send("inst", { t: "OnLinePlayer" });
  await a.next("inst", (o) => o.o === 2);
  a.send("rpc", { v: 1001, m: "IncBetRPC", a: [140], b: true });
  await b.next("rpc", (call) => call.s === 1);
  b.send("rpc", { v: 2001, m: "IncBetRPC", a: [210], t: 0, b: true });
  await a.next("rpc", (call) => call.s === 2);
  a.send("rpc", { v: 1001, m: "PlayEmojiRPC", a: ["smile"] }); // not buffered
  a.send("rpc", { v: 1001, m: "RollDaiOnTapRPC", a: [3], t: 1, b: true });
  a.send("rpc", { v: 1001, m: "DecBetRPC", a: [70], b: true });
  await b.next("rpc", (call) => call.m === "DecBetRPC");

  const late = await players.join();
  const got = late.drain("rpc");
  assert.deepEqual(got, [
    { s: 1, v: 1001, m: "IncBetRPC", a: [140] },
    { s: 2, v: 2001, m: "IncBetRPC", a: [210] },
    { s: 1, v: 1001, m: "RollDaiOnTapRPC", a: [3] },
    { s: 1, v: 1001, m: "DecBetRPC", a: [70] },
  ]);
});

test("a leaver's objects and buffered calls go, and the master passes to the lowest actor", async () => {
  const players = await room(4);
  const [a, b, c, d] = players;
  for (const p of players) p.send("inst", { t: "OnLinePlayer" });
  for (const p of players) await p.next("inst", (o) => o.o === 4);
  a.send("rpc", { v: 1001, m: "IncBetRPC", a: [140], b: true });
  c.send("rpc", { v: 3001, m: "IncBetRPC", a: [210], b: true });
  a.send("rpc", { v: 1, m: "HideButtonRPC", b: true }); // a scene call by the leaver goes too
  for (let i = 0; i < 3; i++) await d.next("rpc");

  // The master hands the role to d, d leaves; then the first player drops its connection.
  a.send("master", { a: 4 });
  for (const p of players) assert.deepEqual(await p.next("master"), { a: 4 });
  await d.leave();
  for (const p of [a, b, c]) assert.deepEqual(await p.next("left"), { a: 4, master: 1 });
  a.drop();
  for (const p of [b, c]) assert.deepEqual(await p.next("left"), { a: 1, master: 2 });

  const late = await players.join();
  assert.equal(late.welcome.master, 2);
  assert.deepEqual(late.welcome.players.map((p) => p.a), [2, 3, 5]);
  assert.deepEqual(late.welcome.objects.map((o) => o.v), [2001, 3001]);
  assert.deepEqual(late.drain("rpc"), [{ s: 3, v: 3001, m: "IncBetRPC", a: [210] }]);

  // Calls on a departed player's object are refused.
  b.send("rpc", { v: 1001, m: "X" });
  assert.equal((await b.next("refused")).reason, "permission");
  b.send("master", { a: 1 });
  assert.equal((await b.next("refused")).reason, "permission");
});

test("the master shapes the room in the lobby: flags reach every player and the welcome", async () => {
  const players = await room(2);
  const [a, b] = players;
  a.send("flags", { vis: true });
  for (const p of players) assert.deepEqual(await p.next("flags"), { vis: true, open: true });
  const late = await players.join();
  assert.deepEqual(late.welcome.room, { name: players.roomName, max: 8, vis: true, open: true });
  a.send("flags", { vis: false, open: false });
  for (const p of [a, b, late]) assert.deepEqual(await p.next("flags"), { vis: false, open: false });
});

// [who, request, payload, expected reason or null when accepted without any change]
const NOT_ALLOWED = [
  ["player, in the lobby", "b", "flags", { open: false }, "permission"],
  ["player, in the lobby", "b", "flags", { vis: true }, "permission"],
  ["player, in the lobby", "b", "master", { a: 2 }, "permission"],
  ["player, in the lobby", "b", "master", { a: 3 }, "permission"],
  ["master, after the close", "a", "flags", { open: true }, "permission"],
  ["master, after the close", "a", "flags", { vis: true }, "permission"],
  ["master, after the close", "a", "master", { a: 2 }, "permission"],
  ["player, after the close", "b", "flags", { vis: true, open: true }, "permission"],
  ["master, no such player", "a", "master", { a: 9 }, "permission"],
  ["player, asking for what is", "b", "flags", { vis: false }, null],
  ["player, asking for what is", "b", "master", { a: 1 }, null],
];

test("room and master changes outside the master's lobby are refused; asking for what is changes nothing", async () => {
  for (const [when, who, type, payload, reason] of NOT_ALLOWED) {
    const players = await room(3);
    const [a] = players;
    if (when.includes("after the close")) {
      a.send("flags", { vis: false, open: false });
      for (const p of players) await p.next("flags");
    }
    const sender = who === "a" ? a : players[1];
    sender.send(type, payload);
    await settle(sender);
    const label = `${when}: ${type} ${JSON.stringify(payload)}`;
    const refused = sender.drain("refused");
    if (reason === null) assert.equal(refused.length, 0, label);
    else assert.deepEqual(refused.map((r) => [r.type, r.reason]), [[type, reason]], label);
    for (const p of players) {
      await settle(p);
      assert.deepEqual([p.drain("flags"), p.drain("master")], [[], []], label);
    }
    const late = new RoomClient(server.url);
    clients.push(late);
    if (when.includes("after the close")) {
      await assert.rejects(late.joinByName(players.roomName, { gameVersion: VERSION }), /is closed/, label);
    } else {
      const welcome = await late.joinByName(players.roomName, { gameVersion: VERSION });
      assert.deepEqual([welcome.master, welcome.room.vis, welcome.room.open], [1, false, true], label);
    }
  }
});

test("ping is echoed and the players-online count covers every room", async () => {
  const [a] = await room(1);
  await room(2);
  a.send("ping", { t: 123.5 });
  assert.deepEqual(await a.next("pong"), { t: 123.5 });
  a.send("online", {});
  const counts = await a.next("online");
  assert.ok(counts.players >= 3 && counts.rooms >= 2, JSON.stringify(counts));
  const status = await (await fetch(`${server.url}/status`)).json();
  assert.equal(status.ok, true);
  assert.ok(status.playersOnline >= 3);
});
