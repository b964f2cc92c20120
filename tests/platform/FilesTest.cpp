/*
 * Checks the file helpers against a scratch data folder: names are taken relative to it, a write
 * goes through a temp file beside the target, and a write that fails leaves the earlier content
 * readable. Each test makes its ScopedDataDir first, because the helpers are given only a name and
 * find the folder themselves.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

TEST(Files, WriteAtomicReplacesAndLeavesNoTemp) {
    testsupport::ScopedDataDir data;
    ASSERT_TRUE(platform::Files::WriteAtomic("a.json", "[1]"));
    ASSERT_TRUE(platform::Files::WriteAtomic("a.json", "[2]"));
    EXPECT_EQ(platform::Files::Read("a.json").value_or(""), "[2]");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "a.json.tmp"));
    // Nothing here creates the slots folder first, so the write has to make it.
    ASSERT_TRUE(platform::Files::WriteAtomic("slots/x.bin", "abc"));
    EXPECT_TRUE(platform::Files::Exists("slots/x.bin"));
}

TEST(Files, NamesCannotLeaveTheDataFolder) {
    testsupport::ScopedDataDir data;
    // A climb at the start, an absolute path, a climb hidden in the middle (a/../../b ends one
    // level above the folder), a backslash, and no name at all.
    for (const char* bad : {"../evil", "/etc/passwd", "a/../../b", "a\\b", ""}) {
        EXPECT_TRUE(platform::Files::DataPath(bad).empty()) << bad;
        EXPECT_FALSE(platform::Files::WriteAtomic(bad, "x")) << bad;
        EXPECT_FALSE(platform::Files::Read(bad).has_value()) << bad;
    }
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    testsupport::ScopedDataDir data;
    ASSERT_TRUE(platform::Files::WriteAtomic("keep.json", "old"));
    // A folder where the temp file must go makes the write fail.
    std::filesystem::create_directory(data.Path() / "keep.json.tmp");
    EXPECT_FALSE(platform::Files::WriteAtomic("keep.json", "new"));
    EXPECT_EQ(platform::Files::Read("keep.json").value_or(""), "old");
}

TEST(Files, AppendAddsWholeLinesAndStaysInTheDataFolder) {
    testsupport::ScopedDataDir data;
    ASSERT_TRUE(platform::Files::Append("log/events.jsonl", "{\"a\":1}\n"));
    ASSERT_TRUE(platform::Files::Append("log/events.jsonl", "{\"b\":2}\n"));
    // Read back whole, so an append that replaced the file would show up as a lost first line.
    EXPECT_EQ(platform::Files::Read("log/events.jsonl").value_or(""), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_FALSE(platform::Files::Append("../outside.jsonl", "x"));
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "outside.jsonl"));
}
