// Shape checks for decoded client payloads. Payloads are decoded with maps as JS Map objects,
// so a client-chosen key can never reach an object prototype. No Colyseus dependency.

import { MAX_ARGS, MAX_NAME_CHARS, MAX_PROPS, MAX_STRING_CHARS } from "./limits.js";

/** Length in Unicode code points, without building an array for short strings. */
export function charCount(text) {
  if (text.length <= MAX_STRING_CHARS) return text.length;
  let count = 0;
  for (const _ of text) count++;
  return count;
}

export function isName(value) {
  return typeof value === "string" && value.length > 0 && charCount(value) <= MAX_NAME_CHARS;
}

export function isScalar(value) {
  switch (typeof value) {
    case "boolean":
      return true;
    case "number":
      return Number.isFinite(value) && (!Number.isInteger(value) || Number.isSafeInteger(value));
    case "string":
      return charCount(value) <= MAX_STRING_CHARS;
    case "object":
      return value === null;
    default:
      return false; // undefined, bigint, symbols
  }
}

export function isInt(value) {
  return typeof value === "number" && Number.isSafeInteger(value);
}

/** The arguments of a call or of a creation: a short array of scalars; missing means none. */
export function argsOrNull(value) {
  if (value === undefined) return [];
  if (!Array.isArray(value) || value.length > MAX_ARGS) return null;
  for (const item of value) if (!isScalar(item)) return null;
  return value;
}

/**
 * A payload map with only the allowed keys, as a plain object; null when it is not a map or
 * carries any other key.
 */
export function fieldsOrNull(payload, allowed) {
  if (payload === undefined || payload === null) return allowed.length === 0 ? {} : null;
  if (!(payload instanceof Map)) return null;
  const fields = {};
  for (const [key, value] of payload) {
    if (typeof key !== "string" || !allowed.includes(key)) return null;
    fields[key] = value;
  }
  return fields;
}

/**
 * A property change as an array of [key, value] pairs (null value = delete); null when the
 * shape is wrong. Accepts a Map (from msgpack) or a plain object (from JSON join options).
 */
export function propEntriesOrNull(value) {
  let entries;
  if (value instanceof Map) entries = [...value];
  else if (value !== null && typeof value === "object" && !Array.isArray(value)) entries = Object.entries(value);
  else return null;
  if (entries.length > MAX_PROPS) return null;
  for (const [key, item] of entries) {
    if (!isName(key) || key === "__proto__" || !isScalar(item)) return null;
  }
  return entries;
}

/** Applies a change to a property map; false (and no change) when the result would be too big. */
export function applyProps(props, entries) {
  const next = new Map(props);
  for (const [key, item] of entries) {
    if (item === null) next.delete(key);
    else next.set(key, item);
  }
  if (next.size > MAX_PROPS) return false;
  props.clear();
  for (const [key, item] of next) props.set(key, item);
  return true;
}

export function propsObject(props) {
  return Object.fromEntries(props);
}
