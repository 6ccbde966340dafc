// The spread-out keep-alive pings each socket once per interval and ends the silent ones.

import { test } from "node:test";
import assert from "node:assert/strict";
import WebSocket from "ws";
import { KeepAlive } from "../src/KeepAlive.js";

function fakeSocket(answers) {
  return {
    readyState: WebSocket.OPEN,
    pingCount: 0,
    pings: 0,
    terminated: false,
    ping() {
      this.pings++;
      if (answers) this.pingCount = 0; // what the transport's pong handler does
    },
    terminate() {
      this.terminated = true;
      this.readyState = WebSocket.CLOSED;
    },
  };
}

test("every socket is pinged once per round, a little at each step", () => {
  const sockets = Array.from({ length: 90 }, () => fakeSocket(true));
  const keepAlive = new KeepAlive({ clients: new Set(sockets) }, { intervalMs: 3000, stepMs: 100 });
  keepAlive.step();
  assert.equal(sockets.filter((s) => s.pings === 1).length, 3); // 90 sockets over 30 steps
  for (let i = 1; i < 30; i++) keepAlive.step();
  assert.ok(sockets.every((s) => s.pings === 1));
  keepAlive.step(); // a new round starts
  assert.equal(sockets[0].pings, 2);
});

test("a socket that misses two pings is ended at the third", () => {
  const silent = fakeSocket(false);
  const lively = fakeSocket(true);
  const keepAlive = new KeepAlive({ clients: new Set([silent, lively]) }, { intervalMs: 100, stepMs: 100 });
  keepAlive.step();
  keepAlive.step();
  assert.equal(silent.terminated, false);
  keepAlive.step();
  assert.equal(silent.terminated, true);
  assert.equal(silent.pings, 2);
  keepAlive.step();
  assert.equal(lively.terminated, false);
  assert.equal(lively.pings, 4);
});
