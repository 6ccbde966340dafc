// The data directory on disk and the one in memory keep files alike: whole files read back as
// written, a write replaces, and a name that would leave the directory is refused by both.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "core/IDataDirectory.h"

#include "platform/common/FileDataDirectory.h"
#include "platform/common/MemoryDataDirectory.h"

namespace {

// Runs every test body twice against core::IDataDirectory, once per implementation, so both must
// give the same answers. The bool parameter picks the implementation in SetUp: true builds the
// directory in memory, false builds it over a new temporary folder. Each run gets its own
// directory and TearDown drops it, so no test sees files left by another.
class DataDirectoryTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            directory = std::make_unique<platform::MemoryDataDirectory>("/nonexistent/data");
            return;
        }
        // mkdtemp replaces the six X in place, so the pattern must be a writable string, and it
        // holds the real folder name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "ludo-datadir-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        directory = std::make_unique<platform::FileDataDirectory>(folder);
    }
    void TearDown() override {
        // The directory object goes before its folder is deleted. The folder name stays empty for
        // the in-memory run, which leaves nothing to remove.
        directory.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::unique_ptr<core::IDataDirectory> directory;
};

TEST_P(DataDirectoryTest, FilesReadBackReplaceAndGo) {
    core::IDataDirectory& dir = *directory;
    EXPECT_FALSE(dir.FileExists("replay-01.json"));
    EXPECT_FALSE(dir.ReadFile("replay-01.json", 1024).has_value());
    ASSERT_TRUE(dir.WriteFile("replay-01.json", "first"));
    // The length is given because the text holds a zero byte: 6 + 1 + 4 = 11. Without it the
    // string would end after "second".
    ASSERT_TRUE(dir.WriteFile("replay-01.json", std::string("second\0half", 11)));
    EXPECT_TRUE(dir.FileExists("replay-01.json"));
    EXPECT_EQ(dir.ReadFile("replay-01.json", 1024), std::string("second\0half", 11));
    // The file has 11 bytes and the limit is 10: the read gives no value at all, not the first 10
    // bytes.
    EXPECT_FALSE(dir.ReadFile("replay-01.json", 10).has_value()) << "larger than asked for";
    EXPECT_TRUE(dir.DeleteFile("replay-01.json"));
    EXPECT_FALSE(dir.FileExists("replay-01.json"));
    EXPECT_FALSE(dir.DeleteFile("replay-01.json"));
}

TEST_P(DataDirectoryTest, NamesThatLeaveTheDirectoryAreRefused) {
    core::IDataDirectory& dir = *directory;
    // The zero byte needs an explicit length here too. The last name has only ordinary letters, so
    // its 129 characters are the one thing that can get it refused.
    const std::string names[] = {"", ".", "..", "../escape", "sub/file", "back\\slash", std::string("nul\0x", 5),
                                 std::string(129, 'a')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(dir.WriteFile(name, "x"));
        EXPECT_FALSE(dir.FileExists(name));
        EXPECT_FALSE(dir.ReadFile(name, 1024).has_value());
        EXPECT_FALSE(dir.DeleteFile(name));
    }
}

INSTANTIATE_TEST_SUITE_P(OnDiskAndInMemory, DataDirectoryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InMemory" : "OnDisk"; });

}  // namespace
