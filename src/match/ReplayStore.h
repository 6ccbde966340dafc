// The kept replays in the data directory: the last SLOTS matches, one small file each, written
// in turn so that the newest replaces the oldest. A damaged file is skipped with a log line.
// Engine and core only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/MatchRecord.h"

namespace core {
class IDataDirectory;
}

namespace match {

class ReplayStore {
public:
    static constexpr int SLOTS = 20;

    // "replay-07.json": the file of a slot.
    static std::string FileName(int iSlot);
    // Every readable record, oldest first.
    static std::vector<MatchRecord> Load(const core::IDataDirectory& directory);
    static std::optional<MatchRecord> Latest(const core::IDataDirectory& directory);
    // Numbers the record after the newest kept one and writes it over the oldest slot.
    // Returns the record as stored, or nullopt when the write failed.
    static std::optional<MatchRecord> Save(core::IDataDirectory& directory, MatchRecord record);
};

}  // namespace match
