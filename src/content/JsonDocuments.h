// Loading catalogue documents: a file of the same name in the private data directory takes
// precedence over the built-in text resource. Outside text is screened (size, nesting depth,
// parse, object at the root) before anything reads it. Engine, core and the JSON reader only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/BaseModel.h"

namespace content {

// Data-directory documents larger than this are taken as not JSON.
constexpr size_t MAX_DOCUMENT_BYTES = 1u << 20;
// Arrays and objects nested deeper than this make a document unreadable.
constexpr int MAX_DOCUMENT_NESTING = 32;

// The text parsed as a JSON object, or none when it is empty, not JSON, too deeply nested or
// not an object at its root.
JsonPtr ParseJsonObject(std::string_view text);

}  // namespace content

namespace Util {

// The document named resourceName: the data-directory file of exactly that name (no extension)
// when it holds a JSON object, else the built-in text resource of that name when it parses to
// one, else none.
content::JsonPtr DeSerializeJsonDocFromCacheOrResource(const std::string& resourceName);

}  // namespace Util
