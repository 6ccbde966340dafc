#include "match/ReplayStore.h"

#include <algorithm>
#include <cstdio>

#include "core/IDataDirectory.h"
#include "engine/Log.h"

namespace match {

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
            engine::LogWarning("replays: " + name +
                               (error == MatchRecord::ReadError::OtherRules ? " is of another build of the rules"
                                                                            : " is damaged") +
                               "; skipped");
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
    const std::vector<MatchRecord> kept = Load(directory);
    record.iSerial = kept.empty() ? 1 : kept.back().iSerial + 1;
    const std::string name = FileName(static_cast<int>(record.iSerial % SLOTS));
    if (!directory.WriteFile(name, record.ToText())) {
        engine::LogWarning("replays: could not write " + name);
        return std::nullopt;
    }
    return record;
}

}  // namespace match
