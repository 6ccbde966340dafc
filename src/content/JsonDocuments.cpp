/*
 * Turns a resource name into a parsed document, trying the data directory first and the built-in
 * text second. Both texts pass through ParseJsonObject. When neither gives an object the result is
 * null, which leaves a catalogue without records.
 */
#include "content/JsonDocuments.h"

#include "core/IDataDirectory.h"
#include "core/JsonText.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Resources.h"

namespace content {

JsonPtr ParseJsonObject(std::string_view text) {
    if (text.empty() || !core::IsJsonNestingWithin(text, MAX_DOCUMENT_NESTING)) return nullptr;
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A failed parse yields a discarded value, which is not an object either, so this one test
    // covers both cases.
    if (!parsed.is_object()) return nullptr;
    return std::make_shared<Json>(std::move(parsed));
}

}  // namespace content

namespace Util {

content::JsonPtr DeSerializeJsonDocFromCacheOrResource(const std::string& resourceName) {
    if (core::IDataDirectory* dir = core::Service<core::IDataDirectory>::Get(); dir && dir->FileExists(resourceName)) {
        const std::optional<std::string> text = dir->ReadFile(resourceName, content::MAX_DOCUMENT_BYTES);
        if (text && !text->empty()) {
            if (content::JsonPtr doc = content::ParseJsonObject(*text)) return doc;
        }
        // Reached for an unreadable or empty file as well as for bad JSON; loading then goes on to
        // the built-in text.
        Log("[JsonDocuments] '" + resourceName + "' in the data directory is not a JSON object; using the built-in one");
    }
    const std::optional<std::string> builtIn = engine::Resources::Text(resourceName);
    if (!builtIn) return nullptr;
    content::JsonPtr doc = content::ParseJsonObject(*builtIn);
    if (!doc) LogError("[JsonDocuments] built-in document '" + resourceName + "' is not a JSON object");
    return doc;
}

}  // namespace Util
