#include "match/ReplayStore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

#include "core/IDataDirectory.h"
#include "engine/Log.h"

namespace match {
namespace {

std::string SkipReason(const std::string& name, MatchRecord::ReadError error) {
    return "replays: " + name +
           (error == MatchRecord::ReadError::OtherRules ? " is of another build of the rules" : " is damaged") +
           "; skipped";
}

// What numbering learned from each slot's file: the exact text it read and the serial of the
// record in it (none when the text made no record). A file that has not changed since costs a
// copy and a compare instead of a parse, so a save reads in full only what changed since the
// last one: the match saved then.
struct SlotSeen {
    std::string text;
    std::optional<int64_t> serial;
};
std::mutex s_seenMutex;
std::array<std::optional<SlotSeen>, ReplayStore::SLOTS> s_seen;

// The highest serial of a readable record, if any is kept.
std::optional<int64_t> NewestSerial(const core::IDataDirectory& directory) {
    const std::lock_guard<std::mutex> lock(s_seenMutex);
    std::optional<int64_t> newest;
    for (int i = 0; i < ReplayStore::SLOTS; ++i) {
        const std::string name = ReplayStore::FileName(i);
        std::optional<std::string> text = directory.ReadFile(name, MatchRecord::MAX_TEXT_BYTES);
        std::optional<SlotSeen>& seen = s_seen[static_cast<size_t>(i)];
        if (!text) {
            seen.reset();
            continue;
        }
        if (!seen || seen->text != *text) {
            MatchRecord::ReadError error = MatchRecord::ReadError::None;
            std::optional<MatchRecord> record = MatchRecord::FromText(*text, &error);
            if (!record) engine::LogWarning(SkipReason(name, error));
            seen = SlotSeen{std::move(*text), record ? std::optional<int64_t>(record->iSerial) : std::nullopt};
        }
        if (seen->serial && (!newest || *seen->serial > *newest)) newest = seen->serial;
    }
    return newest;
}

}  // namespace

std::string ReplayStore::FileName(int iSlot) {
    char name[32];
    std::snprintf(name, sizeof name, "replay-%02d.json", iSlot);
    return name;
}

std::vector<MatchRecord> ReplayStore::Load(const core::IDataDirectory& directory) {
    std::vector<MatchRecord> records;
    for (int i = 0; i < SLOTS; ++i) {
        const std::string name = FileName(i);
        std::optional<std::string> text = directory.ReadFile(name, MatchRecord::MAX_TEXT_BYTES);
        if (!text) continue;
        MatchRecord::ReadError error = MatchRecord::ReadError::None;
        std::optional<MatchRecord> record = MatchRecord::FromText(*text, &error);
        if (!record) {
            engine::LogWarning(SkipReason(name, error));
            continue;
        }
        records.push_back(std::move(*record));
    }
    std::sort(records.begin(), records.end(),
              [](const MatchRecord& a, const MatchRecord& b) { return a.iSerial < b.iSerial; });
    return records;
}

std::optional<MatchRecord> ReplayStore::Latest(const core::IDataDirectory& directory) {
    std::vector<MatchRecord> records = Load(directory);
    if (records.empty()) return std::nullopt;
    return std::move(records.back());
}

std::optional<MatchRecord> ReplayStore::Save(core::IDataDirectory& directory, MatchRecord record) {
    const std::optional<int64_t> newest = NewestSerial(directory);
    record.iSerial = newest ? *newest + 1 : 1;
    const std::string name = FileName(static_cast<int>(record.iSerial % SLOTS));
    if (!directory.WriteFile(name, record.ToText())) {
        engine::LogWarning("replays: could not write " + name);
        return std::nullopt;
    }
    return record;
}

}  // namespace match
