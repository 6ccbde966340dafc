// Finding rooms: create, join random, join by name, and every way a join is refused.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startServer } from "./serverProcess.js";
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
    ["no/such", VERSION, 'Room "NO" does not exist'],
  ];
  for (const [name, version, text] of cases) {
    const got = await refusal(client().joinByName(name, { gameVersion: version }));
    assert.equal(got.text, text, `${name} ${version}`);
  }

  // Closing the room refuses newcomers even when a seat is free; opening it again lets them in.
  await second.leave();
  await owner.next("left");
  owner.send("flags", { open: false });
  assert.deepEqual(await owner.next("flags"), { vis: false, open: false });
  assert.equal((await refusal(client().joinByName("30001", { gameVersion: VERSION }))).text, 'Room "30001" is closed');
  owner.send("flags", { open: true });
  await owner.next("flags");
  assert.equal((await client().joinByName("30001", { gameVersion: VERSION })).me, 3);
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
