// Load test of the room server: N clients in rooms of four play Ludo-like traffic (the player
// in turn sends a call to all every 0.8 s, then the turn passes on) and the relay latency is
// measured from the send to every delivery, the sender's own copy included. Loopback only.
// Run through tools/ludo-roomload, which raises the descriptor limit.

import { readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { lookup } from "node:dns/promises";
import net from "node:net";
import os from "node:os";
import { RoomClient } from "../../server/client/RoomClient.js";

const TURN_MS = 800;
const SEATS = 4;
const VERSION = "roomload";
const JOIN_CONCURRENCY = 64;
const CONNECT_BUDGET_MS = 120000;

function usage(message) {
  if (message) console.error(message);
  console.error("usage: ludo-roomload --server URL [--server URL2 ...] --clients N --seconds S [--json] [--server-pid PID ...]");
  process.exit(2);
}

function parseArgs(argv) {
  const options = { servers: [], pids: [], clients: 0, seconds: 0, json: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) usage(`${arg} needs a value`);
      return argv[++i];
    };
    if (arg === "--server") options.servers.push(...value().split(","));
    else if (arg === "--clients") options.clients = Number(value());
    else if (arg === "--seconds") options.seconds = Number(value());
    else if (arg === "--server-pid") options.pids.push(...value().split(",").map(Number));
    else if (arg === "--json") options.json = true;
    else if (arg === "--help" || arg === "-h") usage();
    else usage(`unknown argument ${arg}`);
  }
  if (options.servers.length === 0) usage("--server is required");
  if (!(Number.isInteger(options.clients) && options.clients >= 1 && options.clients <= 50000)) usage("--clients must be 1 to 50000");
  if (!(options.seconds > 0 && options.seconds <= 600)) usage("--seconds must be above 0 and at most 600");
  options.servers = options.servers.map((s) => s.replace(/^ws(s?):/, "http$1:").replace(/\/$/, ""));
  return options;
}

function isLoopback(address) {
  if (net.isIPv4(address)) return address.startsWith("127.");
  return address === "::1" || address === "::ffff:127.0.0.1";
}

async function requireLoopback(url) {
  const { hostname } = new URL(url);
  const host = hostname.replace(/^\[|\]$/g, "");
  const addresses = net.isIP(host) ? [host] : (await lookup(host, { all: true })).map((a) => a.address);
  if (addresses.length === 0 || !addresses.every(isLoopback)) {
    usage(`refusing ${url}: the load test only targets loopback addresses`);
  }
}

/** The pid listening on the server's port, when it runs on this machine. */
function pidForPort(url) {
  const port = new URL(url).port || "80";
  try {
    const out = execFileSync("ss", ["-Hltnp", `sport = :${port}`], { encoding: "utf8" });
    const match = out.match(/pid=(\d+)/);
    return match ? Number(match[1]) : null;
  } catch {
    return null;
  }
}

const CLOCK_TICKS = 100; // USER_HZ on Linux

function processTimes(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const cpuSeconds = (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS;
    const rss = readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+) kB/);
    return { cpuSeconds, rssMiB: rss ? Number(rss[1]) / 1024 : null };
  } catch {
    return null;
  }
}

function percentile(sorted, p) {
  if (sorted.length === 0) return null;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function runPool(items, limit, work) {
  let next = 0;
  const runners = Array.from({ length: Math.min(limit, items.length) }, async () => {
    while (next < items.length) {
      const index = next++;
      await work(items[index], index);
    }
  });
  await Promise.all(runners);
}

class LoadRoom {
  constructor(index, name) {
    this.index = index;
    this.name = name;
    this.players = [];
    this.turn = 0;
  }
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  for (const url of options.servers) await requireLoopback(url);
  const pids = options.pids.length > 0 ? options.pids : options.servers.map(pidForPort).filter((p) => p);
  const deadline = setTimeout(() => {
    console.error("roomload: time budget exceeded, stopping");
    process.exit(3);
  }, CONNECT_BUDGET_MS + options.seconds * 1000 + 30000);
  deadline.unref();

  const runId = Date.now().toString(36).slice(-5).toUpperCase();
  const roomCount = Math.ceil(options.clients / SEATS);
  const rooms = Array.from({ length: roomCount }, (_, i) => new LoadRoom(i, `L${runId}-${i}`));
  const stats = { errors: 0, errorKinds: {}, sent: 0, delivered: 0, latencies: [], measuring: false };
  const error = (kind) => {
    stats.errors++;
    stats.errorKinds[kind] = (stats.errorKinds[kind] ?? 0) + 1;
  };

  // Seats: each room's creator first, then its other players, spread over the servers.
  const seats = [];
  for (const room of rooms) {
    for (let seat = 0; seat < SEATS && room.index * SEATS + seat < options.clients; seat++) seats.push({ room, seat });
  }
  const connectStart = performance.now();
  const connectOne = async ({ room, seat }, index) => {
    const client = new RoomClient(options.servers[index % options.servers.length]);
    client.keepInbox = false;
    try {
      if (seat === 0) {
        await client.create({ gameVersion: VERSION, roomName: room.name, isVisible: false, props: { name: `c${index}` } });
      } else {
        await client.joinByName(room.name, { gameVersion: VERSION, props: { name: `c${index}` } });
      }
    } catch (e) {
      error(`join: ${e.message.slice(0, 60)}`);
      client.drop();
      return;
    }
    client.on("message", (type, payload, receivedAt) => {
      if (type === "rpc") {
        if (!stats.measuring) return;
        const sentAt = payload.a?.[1];
        if (typeof sentAt === "number") {
          stats.latencies.push(receivedAt - sentAt);
          stats.delivered++;
        }
      } else if (type === "refused") {
        error(`refused: ${payload.reason}`);
      }
    });
    client.on("closed", (code) => {
      if (!client.leaving) error(`closed: ${code}`);
    });
    room.players.push(client);
  };
  // Creators first so that every join by name finds its room.
  await runPool(seats.filter((s) => s.seat === 0), JOIN_CONCURRENCY, connectOne);
  await runPool(seats.filter((s) => s.seat !== 0), JOIN_CONCURRENCY, (s, i) => connectOne(s, i + roomCount));
  const connectSeconds = (performance.now() - connectStart) / 1000;
  const connected = rooms.reduce((sum, r) => sum + r.players.length, 0);

  // Each room's turn timer starts at a random phase so the load is spread over the 0.8 s.
  const cpuStart = pids.map(processTimes);
  const selfCpuStart = process.cpuUsage();
  const peakRss = pids.map(() => 0);
  const sampler = setInterval(() => {
    pids.forEach((pid, i) => {
      const t = processTimes(pid);
      if (t?.rssMiB) peakRss[i] = Math.max(peakRss[i], t.rssMiB);
    });
  }, 1000);
  const measureStart = performance.now();
  stats.measuring = true;
  const timers = [];
  for (const room of rooms) {
    if (room.players.length === 0) continue;
    const play = () => {
      const player = room.players[room.turn % room.players.length];
      room.turn++;
      const die = 1 + Math.floor(Math.random() * 6);
      player.send("rpc", { v: 1, m: "RollDaiOnTapRPC", a: [die, performance.now()], t: 0 });
      stats.sent++;
    };
    const starter = setTimeout(() => {
      play();
      timers.push(setInterval(play, TURN_MS));
    }, Math.random() * TURN_MS);
    timers.push(starter);
  }
  await new Promise((r) => setTimeout(r, options.seconds * 1000));
  for (const t of timers) {
    clearTimeout(t);
    clearInterval(t);
  }
  await new Promise((r) => setTimeout(r, 300)); // let the last calls arrive
  stats.measuring = false;
  const measuredSeconds = (performance.now() - measureStart) / 1000;
  clearInterval(sampler);
  const cpuEnd = pids.map(processTimes);
  const selfCpu = process.cpuUsage(selfCpuStart);

  const servers = pids.map((pid, i) => ({
    pid,
    cpuPercent: cpuStart[i] && cpuEnd[i] ? Math.round((1000 * (cpuEnd[i].cpuSeconds - cpuStart[i].cpuSeconds)) / measuredSeconds) / 10 : null,
    rssMiB: cpuEnd[i]?.rssMiB ? Math.round(Math.max(peakRss[i], cpuEnd[i].rssMiB)) : null,
  }));

  for (const room of rooms) for (const client of room.players) client.leaving = true;
  await runPool(rooms.flatMap((r) => r.players), 256, (client) =>
    Promise.race([client.leave(), new Promise((r) => setTimeout(r, 2000))]).then(() => client.drop()));

  const sorted = Float64Array.from(stats.latencies).sort();
  const round = (ms) => (ms === null ? null : Math.round(ms * 10) / 10);
  const result = {
    clients: connected,
    clientsRequested: options.clients,
    rooms: rooms.filter((r) => r.players.length > 0).length,
    processes: options.servers.length,
    seconds: Math.round(measuredSeconds * 10) / 10,
    connectSeconds: Math.round(connectSeconds * 10) / 10,
    callsPerSecond: Math.round(stats.sent / measuredSeconds),
    messagesPerSecond: Math.round((stats.sent + stats.delivered) / measuredSeconds),
    deliveriesPerSecond: Math.round(stats.delivered / measuredSeconds),
    latencyMs: { p50: round(percentile(sorted, 50)), p99: round(percentile(sorted, 99)), max: round(sorted.length ? sorted[sorted.length - 1] : null) },
    errors: stats.errors,
    errorKinds: stats.errorKinds,
    servers,
    loadGeneratorCpuPercent: Math.round((selfCpu.user + selfCpu.system) / 1e4 / measuredSeconds * 10) / 10,
    cores: os.cpus().length,
  };
  if (options.json) {
    console.log(JSON.stringify(result));
  } else {
    console.log(`clients        ${result.clients} of ${result.clientsRequested} (connected in ${result.connectSeconds} s, ${result.processes} server process(es))`);
    console.log(`rooms          ${result.rooms}`);
    console.log(`messages/s     ${result.messagesPerSecond} (${result.callsPerSecond} calls sent, ${result.deliveriesPerSecond} delivered per second)`);
    console.log(`relay latency  p50 ${result.latencyMs.p50} ms, p99 ${result.latencyMs.p99} ms, max ${result.latencyMs.max} ms`);
    console.log(`errors         ${result.errors}${result.errors ? " " + JSON.stringify(result.errorKinds) : ""}`);
    if (servers.length === 0) console.log("server         not on this machine (no --server-pid and no local listener found)");
    for (const s of servers) console.log(`server pid ${s.pid}  CPU ${s.cpuPercent} % of one core, RSS ${s.rssMiB} MiB`);
    console.log(`load generator CPU ${result.loadGeneratorCpuPercent} % of one core, ${result.cores} cores`);
  }
  process.exit(result.errors > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(`roomload: ${e?.stack ?? e}`);
  process.exit(1);
});
