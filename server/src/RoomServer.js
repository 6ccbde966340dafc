// Builds and runs one room-server process: the HTTP routes, the WebSocket transport, the room
// type and, with a Redis URL, the shared presence and room listings for several processes.

import http from "node:http";
import net from "node:net";
import { monitorEventLoopDelay } from "node:perf_hooks";
import { Server, matchMaker } from "@colyseus/core";
import { LudoRoom, onlineCounts } from "./LudoRoom.js";
import { installMatchmakeGuard } from "./MatchmakeGuard.js";
import { handleMatchmake, isMatchmakePath } from "./MatchmakeRoute.js";
import { LudoTransport } from "./Transport.js";
import { counters } from "./DropCounters.js";
import { KeepAlive } from "./KeepAlive.js";
import { HEADERS_TIMEOUT_MS, KEEP_ALIVE_TIMEOUT_MS, REQUEST_TIMEOUT_MS, ROOM_TYPE } from "./limits.js";

function freePort(host) {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, host, () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function sendJson(res, status, body) {
  res.writeHead(status, { "Content-Type": "application/json", "Cache-Control": "no-store" });
  res.end(JSON.stringify(body));
}

export class RoomServer {
  /** config: {host, port, redisUrl?, publicAddress?} */
  constructor(config) {
    this.config = config;
  }

  async start() {
    // How long messages wait behind other work: the first thing to look at under load.
    this.loopDelay = monitorEventLoopDelay({ resolution: 10 });
    this.loopDelay.enable();
    const { host } = this.config;
    let { port, publicAddress } = this.config;
    let presence;
    let driver;
    if (this.config.redisUrl) {
      const [{ RedisPresence }, { RedisDriver }] = await Promise.all([
        import("@colyseus/redis-presence"), import("@colyseus/redis-driver"),
      ]);
      presence = new RedisPresence(this.config.redisUrl);
      driver = new RedisDriver(this.config.redisUrl);
      // Sockets must reach the process that owns the room, so each process names its own
      // address; with an ephemeral port it has to be known before Colyseus starts.
      if (port === 0 && !publicAddress) port = await freePort(host);
      publicAddress ??= `${host}:${port}`;
    }

    // Idle and half-sent requests are ended (408) instead of holding a socket forever; the
    // check runs every second so that they go within about a second of their limit.
    this.httpServer = http.createServer({
      headersTimeout: HEADERS_TIMEOUT_MS,
      requestTimeout: REQUEST_TIMEOUT_MS,
      keepAliveTimeout: KEEP_ALIVE_TIMEOUT_MS,
      connectionsCheckingInterval: 1000,
    });
    this.colyseus = new Server({
      greet: false,
      gracefullyShutdown: false,
      presence,
      driver,
      publicAddress,
      // Keep-alive is ours (KeepAlive.js): same 3 s and two misses, spread out.
      transport: new LudoTransport({ server: this.httpServer, pingInterval: 0 }),
    });
    // Every request is ours, matchmaking included (MatchmakeRoute.js): Colyseus's route buffers
    // bodies whole and reads room names loosely.
    this.httpServer.removeAllListeners("request");
    this.httpServer.on("request", (req, res) => this.onHttp(req, res));
    this.colyseus.define(ROOM_TYPE, LudoRoom).filterBy(["gameVersion"]);
    installMatchmakeGuard();
    await this.colyseus.listen(port, host);
    this.keepAlive = new KeepAlive(this.colyseus.transport.wss);
    this.keepAlive.start();
    const address = this.httpServer.address();
    this.host = host;
    this.port = address.port;
    return { host, port: this.port };
  }

  async onHttp(req, res) {
    try {
      const url = new URL(req.url, "http://server");
      const path = url.pathname;
      if (isMatchmakePath(path)) {
        await handleMatchmake(req, res, path, this.colyseus.transport.protocol);
      } else if (req.method === "GET" && path === "/status") {
        sendJson(res, 200, { ok: true, ...(await this.online()), processId: matchMaker.processId });
      } else if (req.method === "GET" && path === "/stats") {
        sendJson(res, 200, {
          processId: matchMaker.processId,
          clients: matchMaker.stats.local.ccu,
          rooms: matchMaker.stats.local.roomCount,
          relayed: counters.relayed,
          evicted: counters.evicted,
          dropped: counters.dropped,
          // With `node --expose-gc`, `?gc` collects first (the fuzz tool's before/after figures).
          memoryMB: this.memory(url.searchParams.has("gc")),
          eventLoopDelayMs: {
            p50: this.loopDelay.percentile(50) / 1e6,
            p99: this.loopDelay.percentile(99) / 1e6,
            max: this.loopDelay.max / 1e6,
          },
        });
        if (url.searchParams.has("reset")) this.loopDelay.reset();
      } else {
        sendJson(res, 404, { error: "not found" });
      }
    } catch (error) {
      if (!res.headersSent) sendJson(res, 500, { error: String(error?.message ?? error) });
      else res.destroy();
    }
  }

  memory(isCollecting) {
    if (isCollecting && typeof globalThis.gc === "function") globalThis.gc();
    const usage = process.memoryUsage();
    const mb = (bytes) => Math.round((bytes / (1024 * 1024)) * 10) / 10;
    return { rss: mb(usage.rss), heapTotal: mb(usage.heapTotal), heapUsed: mb(usage.heapUsed), external: mb(usage.external) };
  }

  async online() {
    const counts = await onlineCounts();
    return { playersOnline: counts.players, rooms: counts.rooms };
  }

  async stop() {
    this.keepAlive?.stop();
    await this.colyseus.gracefullyShutdown(false);
  }
}
