// Entry point: `npm start`. HOST and PORT choose the address (PORT=0 binds a free port);
// REDIS_URL joins a pool of processes; PUBLIC_ADDRESS overrides the address clients are sent to.
// Prints "listening <host>:<port>" once ready, which scripts and tests wait for.

import { RoomServer } from "./RoomServer.js";

const host = process.env.HOST || "127.0.0.1";
const port = process.env.PORT === undefined || process.env.PORT === "" ? 2567 : Number(process.env.PORT);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`bad PORT: ${process.env.PORT}`);
  process.exit(2);
}

const server = new RoomServer({
  host,
  port,
  redisUrl: process.env.REDIS_URL || undefined,
  publicAddress: process.env.PUBLIC_ADDRESS || undefined,
});

let stopping = false;
async function stop() {
  if (stopping) return;
  stopping = true;
  try {
    await server.stop();
  } finally {
    process.exit(0);
  }
}
process.on("SIGINT", stop);
process.on("SIGTERM", stop);

try {
  const bound = await server.start();
  console.log(`listening ${bound.host}:${bound.port}`);
} catch (error) {
  console.error(`cannot start the room server: ${error?.message ?? error}`);
  process.exit(1);
}
