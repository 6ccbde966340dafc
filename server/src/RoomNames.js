// Room names are chosen by their creators, and Colyseus does not refuse a duplicate room id,
// so each name is claimed through the presence (shared by every process with Redis).

const CLAIMS_KEY = "ludo:roomnames";

/** True when this caller now owns the name; a second claimer gets false and changes nothing. */
export async function claimRoomName(presence, name) {
  const holders = await presence.hincrby(CLAIMS_KEY, name, 1);
  if (holders === 1) return true;
  await presence.hincrby(CLAIMS_KEY, name, -1);
  return false;
}

// The field is left at 0 rather than deleted: deleting could race a new claim of the same name.
export async function releaseRoomName(presence, name) {
  await presence.hincrby(CLAIMS_KEY, name, -1);
}
