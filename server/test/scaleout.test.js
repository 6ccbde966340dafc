// Two server processes sharing one Redis serve one pool of rooms: a player who matchmakes
// through one process is sent to the room's own process and meets the players there.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { startServer, getJson } from "./serverProcess.js";
import { RoomClient } from "../client/RoomClient.js";

const VERSION = "1.16";
const hasRedis = spawnSync("sh", ["-c", "command -v redis-server"]).status === 0;
const skip = hasRedis ? false : "redis-server is not on PATH (apt-get install -y redis-server)";

let redis;
let redisDir;
let servers = [];
const clients = [];

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function startRedis() {
  const port = await freePort();
  redisDir = mkdtempSync(path.join(os.tmpdir(), "ludo-redis-"));
  const child = spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "",
    "--appendonly", "no", "--dir", redisDir], { stdio: ["ignore", "pipe", "pipe"] });
  await new Promise((resolve, reject) => {
    let output = "";
    const timer = setTimeout(() => reject(new Error(`redis did not start: ${output}`)), 10000);
    child.stdout.on("data", (chunk) => {
      output += chunk;
      if (/Ready to accept connections/.test(output)) {
        clearTimeout(timer);
        resolve();
      }
    });
    child.once("exit", (code) => reject(new Error(`redis exited (${code}): ${output}`)));
  });
  return { child, url: `redis://127.0.0.1:${port}` };
}

before(async () => {
  if (skip) return;
  redis = await startRedis();
  servers = await Promise.all([startServer({ REDIS_URL: redis.url }), startServer({ REDIS_URL: redis.url })]);
});

after(async () => {
  for (const c of clients) c.drop();
  await Promise.all(servers.map((s) => s.stop()));
  if (redis) {
    redis.child.kill("SIGTERM");
    await new Promise((r) => (redis.child.exitCode !== null ? r() : redis.child.once("exit", r)));
    rmSync(redisDir, { recursive: true, force: true });
  }
});

function client(server) {
  const c = new RoomClient(server.url);
  clients.push(c);
  return c;
}

async function processIdOf(server) {
  return (await getJson(`${server.url}/stats`)).processId;
}

/** The server that owns the client's room, and the other one. */
async function ownerAndOther(c) {
  const ids = await Promise.all(servers.map(processIdOf));
  const owner = servers[ids.indexOf(c.room.processId)];
  assert.ok(owner, "the room's process is one of ours");
  return [owner, servers.find((s) => s !== owner)];
}

test("two clients matched into one room through different processes", { skip }, async () => {
  const a = client(servers[0]);
  await a.create({ gameVersion: VERSION, roomName: "800001", props: { name: "Ann" } });
  const [owner, other] = await ownerAndOther(a);
  assert.equal(a.room.publicAddress, `${owner.host}:${owner.port}`);

  const b = client(other); // matchmakes through the process that does not own the room
  const welcome = await b.joinRandom({ gameVersion: VERSION, props: { name: "Ben" } });
  assert.equal(b.room.roomId, "800001");
  assert.equal(b.room.processId, a.room.processId);
  assert.deepEqual(welcome.players.map((p) => p.p.name), ["Ann", "Ben"]);

  a.send("inst", { t: "OnLinePlayer" });
  assert.equal((await b.next("inst")).v, 1001);
  b.send("rpc", { v: 1001, m: "IncBetRPC", a: [140], t: 1 });
  assert.deepEqual(await a.next("rpc"), { s: 2, v: 1001, m: "IncBetRPC", a: [140] });

  const c = client(other);
  assert.equal((await c.joinByName("800001", { gameVersion: VERSION })).me, 3);
  const d = client(other);
  await assert.rejects(d.joinRandom({ gameVersion: "1.15" }), { message: "No match found" });
  await Promise.all([a.leave(), b.leave(), c.leave()]);
});

test("a room name is claimed once across processes", { skip }, async () => {
  const first = client(servers[0]);
  await first.create({ gameVersion: VERSION, roomName: "80002", isVisible: false });
  for (const server of servers) {
    await assert.rejects(client(server).create({ gameVersion: VERSION, roomName: "80002" }),
      { message: 'Room "80002" already exists' });
  }
  const [, other] = await ownerAndOther(first);
  await first.leave();
  // The name is free again once the room is disposed; disposal follows the last leave shortly.
  const again = client(other);
  for (let attempt = 0; ; attempt++) {
    try {
      await again.create({ gameVersion: VERSION, roomName: "80002" });
      break;
    } catch (error) {
      if (attempt > 100) throw error;
      await new Promise((r) => setTimeout(r, 20));
    }
  }
  await again.leave();
});
