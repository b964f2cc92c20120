#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/Log.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

using platform::PreferenceStore;

namespace {

std::filesystem::path DbIn(const testsupport::TempDir& dir) {
    return dir / "preferences.db";
}

}  // namespace

TEST(PreferenceStore, KeepsEachKindAndReadsOtherKindsAsDefault) {
    testsupport::TempDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(DbIn(dir)));
        EXPECT_TRUE(store.SetInt("iCoin", -700));
        EXPECT_TRUE(store.SetFloat("fVolume", 0.25f));
        EXPECT_TRUE(store.SetString("sName", "Tavrin \xed\x95\x9c"));
        EXPECT_TRUE(store.SetString("sEmpty", ""));
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(DbIn(dir)));
    EXPECT_EQ(store.GetInt("iCoin"), -700);
    EXPECT_FLOAT_EQ(store.GetFloat("fVolume"), 0.25f);
    EXPECT_EQ(store.GetString("sName"), "Tavrin \xed\x95\x9c");
    EXPECT_TRUE(store.HasKey("sEmpty"));
    EXPECT_EQ(store.GetString("sEmpty", "x"), "");
    // Another kind under the key, or no key at all, gives the caller's default.
    EXPECT_EQ(store.GetInt("sName", 5), 5);
    EXPECT_EQ(store.GetString("iCoin", "d"), "d");
    EXPECT_FLOAT_EQ(store.GetFloat("iCoin", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_FALSE(store.HasKey("missing"));
    // A new kind replaces the old value.
    store.SetString("iCoin", "many");
    EXPECT_EQ(store.GetInt("iCoin", 3), 3);
    EXPECT_EQ(store.GetString("iCoin"), "many");
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllReachTheFile) {
    testsupport::TempDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(DbIn(dir)));
        store.Commit(PreferenceStore::Batch().SetInt("a", 1).SetInt("b", 2).SetInt("c", 3));
        EXPECT_TRUE(store.DeleteKey("b"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.Save());
    }
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(DbIn(dir)));
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Keys().empty());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(DbIn(dir)));
    EXPECT_TRUE(store.Keys().empty());
}

TEST(PreferenceStore, BatchWritesAndDeletesTogether) {
    testsupport::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(DbIn(dir)));
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Commit(PreferenceStore::Batch()
                                 .SetInt("iCoin", 700)
                                 .SetString("iCoin_encryption_check", "abc")
                                 .SetInt("iCoin_used_key", 12)
                                 .DeleteKey("old")));
    PreferenceStore again;
    ASSERT_TRUE(again.Open(DbIn(dir)));
    EXPECT_EQ(again.GetInt("iCoin"), 700);
    EXPECT_EQ(again.GetString("iCoin_encryption_check"), "abc");
    EXPECT_EQ(again.GetInt("iCoin_used_key"), 12);
    EXPECT_FALSE(again.HasKey("old"));
}

TEST(PreferenceStore, SharedFollowsTheDataFolder) {
    testsupport::ScopedDataDir first;
    PreferenceStore::Shared().SetInt("k", 1);
    EXPECT_TRUE(std::filesystem::exists(first.Path() / PreferenceStore::kFileName));
    {
        testsupport::ScopedDataDir second;
        EXPECT_FALSE(PreferenceStore::Shared().HasKey("k"));
    }
    EXPECT_EQ(PreferenceStore::Shared().GetInt("k"), 1);
}

// A process killed in the middle of a burst of batched writes leaves every value old or new, and
// always with the companions written in the same batch.
TEST(PreferenceStore, KilledWriterNeverSplitsABatch) {
    testsupport::TempDir dir;
    const auto file = DbIn(dir);
    constexpr int kKeys = 8;
    auto key = [](int k) { return "miStarNum_" + std::to_string(k); };
    auto check = [&](int k, int value) {
        return platform::Crypto::Md5Hex(key(k) + "_" + std::to_string(value));
    };
    {
        PreferenceStore seed;
        ASSERT_TRUE(seed.Open(file));
        for (int k = 0; k < kKeys; ++k)
            seed.Commit(PreferenceStore::Batch()
                            .SetInt(key(k), 0)
                            .SetString(key(k) + "_encryption_check", check(k, 0))
                            .SetInt(key(k) + "_used_key", 0));
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        PreferenceStore store;
        if (!store.Open(file)) ::_exit(2);
        for (int round = 1;; ++round) {
            const int k = round % kKeys;
            store.Commit(PreferenceStore::Batch()
                             .SetInt(key(k), round)
                             .SetString(key(k) + "_encryption_check", check(k, round))
                             .SetInt(key(k) + "_used_key", round % 143));
            char done = 1;
            if (::write(fds[1], &done, 1) != 1) ::_exit(3);
        }
    }
    ::close(fds[1]);
    constexpr int kAcked = 300;
    int acked = 0;
    char buf[64];
    while (acked < kAcked) {
        ssize_t n = ::read(fds[0], buf, std::min<size_t>(sizeof buf, kAcked - acked));
        if (n <= 0) break;
        acked += static_cast<int>(n);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_EQ(acked, kAcked);
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    for (int k = 0; k < kKeys; ++k) {
        const int value = store.GetInt(key(k), -1);
        // Rounds acknowledged before the kill are committed; the newest may or may not be.
        const int lastAcked = kAcked - (kAcked - k) % kKeys;
        EXPECT_GE(value, lastAcked) << key(k);
        EXPECT_EQ(value % kKeys, k % kKeys) << key(k);
        EXPECT_EQ(store.GetString(key(k) + "_encryption_check"), check(k, value)) << key(k);
        EXPECT_EQ(store.GetInt(key(k) + "_used_key", -1), value % 143) << key(k);
    }
}

TEST(PreferenceStore, UnreadableDatabaseIsSetAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(5000, 'x'); }},
        {"truncated header",
         [](const std::filesystem::path& p) {
             std::ofstream(p, std::ios::binary) << std::string("SQLite format 3\0\x10\x00\x01\x01", 20);
         }},
        {"foreign table",
         [](const std::filesystem::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const auto file = DbIn(dir);
        c.make(file);
        engine::LogCapture log;
        PreferenceStore store;
        EXPECT_TRUE(store.Open(file)) << c.name;
        EXPECT_TRUE(log.Contains("set aside")) << c.name;
        EXPECT_TRUE(store.Keys().empty()) << c.name;
        EXPECT_EQ(store.GetInt("iCoin", 500), 500) << c.name;
        // The unreadable file is kept beside the new one, and the new one works.
        int asides = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("preferences.db.corrupt-", 0) == 0) ++asides;
        EXPECT_EQ(asides, 1) << c.name;
        EXPECT_TRUE(store.SetInt("iCoin", 9)) << c.name;
        PreferenceStore again;
        ASSERT_TRUE(again.Open(file)) << c.name;
        EXPECT_EQ(again.GetInt("iCoin"), 9) << c.name;
    }
}

TEST(PreferenceStore, FileHeldByAnotherProcessIsLeftAsItIs) {
    testsupport::TempDir dir;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(DbIn(dir)));
        ASSERT_TRUE(store.SetInt("iCoin", 700));
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbIn(dir).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        engine::LogCapture log;
        PreferenceStore store;
        store.SetBusyTimeout(10);
        EXPECT_FALSE(store.Open(DbIn(dir)));
        EXPECT_TRUE(log.Contains("left as it is"));
        EXPECT_FALSE(log.Contains("set aside"));
        EXPECT_EQ(store.GetInt("iCoin", 500), 500);
    }
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PreferenceStore again;
    ASSERT_TRUE(again.Open(DbIn(dir)));
    EXPECT_EQ(again.GetInt("iCoin"), 700);
}

TEST(PreferenceStore, RefusedWriteKeepsTheOldValueAndIsReported) {
    testsupport::TempDir dir;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(DbIn(dir)));
    store.SetBusyTimeout(10);
    ASSERT_TRUE(store.SetInt("iCoin", 100));
    // Another process holds the file for writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbIn(dir).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.Commit(PreferenceStore::Batch().SetInt("iCoin", 999).SetInt("iCoin_used_key", 3)));
        EXPECT_TRUE(log.Contains("write of iCoin failed"));
        EXPECT_FALSE(store.DeleteKey("iCoin"));
    }
    EXPECT_EQ(store.GetInt("iCoin"), 100);
    EXPECT_FALSE(store.HasKey("iCoin_used_key"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.SetInt("iCoin", 200));
    PreferenceStore again;
    ASSERT_TRUE(again.Open(DbIn(dir)));
    EXPECT_EQ(again.GetInt("iCoin"), 200);
}
