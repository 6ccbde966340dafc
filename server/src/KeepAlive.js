// Pings every socket every few seconds and ends those that miss two pings in a row, like the
// WebSocket transport's own keep-alive, but spread over the interval: pinging thousands of
// sockets in one go stalls the relay for tens of milliseconds every time.

import WebSocket from "ws";

const noop = () => {};

export class KeepAlive {
  /** wss: the transport's ws server, whose sockets carry `pingCount` reset on every pong. */
  constructor(wss, { intervalMs = 3000, maxMissed = 2, stepMs = 100 } = {}) {
    this.wss = wss;
    this.intervalMs = intervalMs;
    this.maxMissed = maxMissed;
    this.stepMs = stepMs;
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
    if (this.cursor >= this.round.length) {
      this.round = [...this.wss.clients];
      this.cursor = 0;
      this.perStep = Math.ceil((this.round.length * this.stepMs) / this.intervalMs);
    }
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
  }
}
