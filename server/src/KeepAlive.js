// Pings every socket once per interval and ends those that miss two pings in a row, like the
// WebSocket transport's own keep-alive, but spread over the interval: pinging thousands of
// sockets in one go stalls the relay for tens of milliseconds every time. A round starts every
// interval whatever the number of sockets, so one socket alone is pinged every 3 s, not every
// step.

import WebSocket from "ws";
import { KEEP_ALIVE_INTERVAL_MS, KEEP_ALIVE_MAX_MISSED } from "./limits.js";

const noop = () => {};

export class KeepAlive {
  /** wss: the transport's ws server, whose sockets carry `pingCount` reset on every pong. */
  constructor(wss, { intervalMs = KEEP_ALIVE_INTERVAL_MS, maxMissed = KEEP_ALIVE_MAX_MISSED, stepMs = 100 } = {}) {
    this.wss = wss;
    this.maxMissed = maxMissed;
    this.stepMs = stepMs;
    this.stepsPerRound = Math.max(1, Math.round(intervalMs / stepMs));
    this.steps = 0;
    this.round = [];
    this.cursor = 0;
    this.perStep = 0;
  }

  start() {
    this.timer = setInterval(() => this.step(), this.stepMs);
  }

  stop() {
    clearInterval(this.timer);
  }

  step() {
    if (this.steps % this.stepsPerRound === 0) {
      this.round = [...this.wss.clients];
      this.cursor = 0;
      this.perStep = Math.ceil(this.round.length / this.stepsPerRound);
    }
    this.steps++;
    const end = Math.min(this.round.length, this.cursor + this.perStep);
    for (; this.cursor < end; this.cursor++) {
      const socket = this.round[this.cursor];
      if (socket.readyState !== WebSocket.OPEN) continue;
      if (socket.pingCount >= this.maxMissed) {
        socket.terminate();
      } else {
        socket.pingCount = (socket.pingCount ?? 0) + 1;
        socket.ping(noop);
      }
    }
    if (this.cursor >= this.round.length) this.round = []; // let the ended sockets go
  }
}
