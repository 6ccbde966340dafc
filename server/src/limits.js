// Limits of what one client may send. The room client of the game stays far below them;
// anything above is a broken or hostile client and is dropped.

export const MAX_MESSAGE_BYTES = 1024;
export const MAX_NAME_CHARS = 32;
export const MAX_STRING_CHARS = 64;
export const MAX_ARGS = 8;
export const MAX_PROPS = 16;
// LUDO_MESSAGES_PER_SECOND raises the per-client rate for tests that must fill the buffer fast.
export const MESSAGES_PER_SECOND = Number(process.env.LUDO_MESSAGES_PER_SECOND) > 0
  ? Number(process.env.LUDO_MESSAGES_PER_SECOND) : 20;
export const REFUSALS_PER_SECOND = 5;
export const MAX_BUFFERED_CALLS = 512;
export const MAX_LIVE_OBJECTS = 16;
export const MAX_CREATIONS = 999;
export const VIEWS_PER_ACTOR = 1000;
export const MAX_PLAYERS = 16;
export const DEFAULT_PLAYERS = 4;
export const MAX_VERSION_CHARS = 16;
export const ROOM_TYPE = "ludo";
// The HTTP side: join options are a few hundred bytes; nothing bigger is read.
export const MAX_BODY_BYTES = 8192;
// The timeouts can be shortened through the environment for tests that wait for them.
const fromEnv = (name, fallback) => (Number(process.env[name]) > 0 ? Number(process.env[name]) : fallback);
export const HEADERS_TIMEOUT_MS = fromEnv("LUDO_HEADERS_TIMEOUT_MS", 5000);
export const REQUEST_TIMEOUT_MS = fromEnv("LUDO_REQUEST_TIMEOUT_MS", 10000);
export const KEEP_ALIVE_TIMEOUT_MS = 5000;
// A seat whose socket has not acknowledged the join by then is freed.
export const JOIN_ACK_MS = fromEnv("LUDO_JOIN_ACK_MS", 5000);
export const KEEP_ALIVE_INTERVAL_MS = 3000;
export const KEEP_ALIVE_MAX_MISSED = 2;
