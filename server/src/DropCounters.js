// Process-wide counts of relayed and refused client messages, shown by GET /stats.

export const DROP_REASONS = ["size", "rate", "malformed", "unknown", "shape", "limit", "permission"];

export class DropCounters {
  constructor() {
    this.relayed = 0;
    this.evicted = 0; // buffered calls dropped to keep a player within its share
    this.dropped = Object.fromEntries(DROP_REASONS.map((reason) => [reason, 0]));
  }

  drop(reason) {
    this.dropped[reason]++;
  }

  totalDropped() {
    return Object.values(this.dropped).reduce((sum, count) => sum + count, 0);
  }
}

export const counters = new DropCounters();
