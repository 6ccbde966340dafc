// The keep-alive pings each socket once per 3 s round, whatever the number of sockets, and ends
// only a socket that left two pings in a row unanswered.

import { test } from "node:test";
import assert from "node:assert/strict";
import WebSocket from "ws";
import { KeepAlive } from "../src/KeepAlive.js";
import { startServer } from "./serverProcess.js";
import { RoomClient } from "../client/RoomClient.js";

function fakeSocket(answers) {
  return {
    readyState: WebSocket.OPEN,
    answers,
    pingCount: 0,
    pings: 0,
    terminated: false,
    ping() {
      this.pings++;
      if (this.answers) this.pingCount = 0; // what the transport's pong handler does
    },
    terminate() {
      this.terminated = true;
      this.readyState = WebSocket.CLOSED;
    },
  };
}

for (const count of [1, 10, 100]) {
  test(`${count} socket(s): one ping each per 3 s; a silent one is ended after two missed pings`, () => {
    const sockets = Array.from({ length: count }, () => fakeSocket(true));
    const keepAlive = new KeepAlive({ clients: new Set(sockets) }, { intervalMs: 3000, stepMs: 100 });
    const stepFor = (ms) => { for (let t = 0; t < ms; t += 100) keepAlive.step(); };

    stepFor(3000);
    assert.deepEqual([...new Set(sockets.map((s) => s.pings))], [1]);
    stepFor(6000);
    assert.deepEqual([...new Set(sockets.map((s) => s.pings))], [3]);

    // The first socket stops answering: it survives its next two pings (6 s), ends at the third.
    const silent = sockets[0];
    silent.answers = false;
    stepFor(6000);
    assert.equal(silent.terminated, false);
    stepFor(3000);
    assert.equal(silent.terminated, true);
    assert.ok(sockets.slice(1).every((s) => !s.terminated && s.pings === 6));
  });
}

test("a client alone on the server survives a read stall of more than a second", async () => {
  const server = await startServer();
  const c = new RoomClient(server.url);
  try {
    await c.create({ gameVersion: "1.16", roomName: "800001" });
    const tcp = c.socket._socket;
    tcp.pause(); // nothing read, so no pong either
    await new Promise((r) => setTimeout(r, 1500));
    tcp.resume();
    const t = Math.random();
    c.send("ping", { t });
    await c.next("pong", (p) => p.t === t);
    assert.equal(c.closed, null);
  } finally {
    c.drop();
    await server.stop();
  }
});
