/*
 * Checks the SQLite-backed preference store: typed reads with defaults, batches, survival of a
 * killed writer, and files that are damaged, locked or out of reach. Many tests write through one
 * store and then open another on the same path, so the values compared come from the file and not
 * from the first store's memory. A batch has to be stored as a whole or not at all. Damaged files
 * are set aside and replaced by a working one, while a locked file stays where it is and opening
 * fails.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/Rng.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

using platform::PreferenceStore;

namespace {

// The name matters to the tests below, which find files set aside by the prefix
// preferences.db.corrupt- in the same folder.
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
        // The three escaped bytes are one UTF-8 character outside ASCII, to show that such text
        // comes back unchanged.
        EXPECT_TRUE(store.SetString("sName", "Tavrin \xed\x95\x9c"));
        EXPECT_TRUE(store.SetString("sEmpty", ""));
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(DbIn(dir)));
    EXPECT_EQ(store.GetInt("iCoin"), -700);
    EXPECT_FLOAT_EQ(store.GetFloat("fVolume"), 0.25f);
    EXPECT_EQ(store.GetString("sName"), "Tavrin \xed\x95\x9c");
    EXPECT_TRUE(store.HasKey("sEmpty"));
    // An empty string is a stored value, so the caller's default must not replace it.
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
    // Opened while the first store is still open, so the batch must already be in the file for
    // another connection to see, without waiting for a close.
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
        // Shared goes by the data folder in force at the time of the call. The inner folder has no
        // "k"; once the block ends the first folder is current again and its value is back.
        EXPECT_FALSE(PreferenceStore::Shared().HasKey("k"));
    }
    EXPECT_EQ(PreferenceStore::Shared().GetInt("k"), 1);
}

// A writer killed at random points, round after round on the same file: every write acknowledged
// before the kill reads back, and a value is always with the companions written in its batch.
// TQ_KILL_ROUNDS sets the number of rounds (`make fuzz` runs many more).
TEST(PreferenceStore, KilledWriterKeepsEveryAcknowledgedWriteAndNeverSplitsABatch) {
    // 40 rounds without the variable. Text that is not a number becomes 0 in atoi and is raised to
    // 1, so at least one round runs.
    const char* roundsEnv = std::getenv("TQ_KILL_ROUNDS");
    const int rounds = roundsEnv ? std::max(1, std::atoi(roundsEnv)) : 40;
    testsupport::TempDir dir;
    const auto file = DbIn(dir);
    constexpr int kKeys = 8;
    auto key = [](int k) { return "miStarNum_" + std::to_string(k); };
    // Made from both key and value, so a check text left over from another batch does not match.
    auto check = [&](int k, int value) {
        return platform::Crypto::Md5Hex(key(k) + "_" + std::to_string(value));
    };
    // The value alone decides the whole batch: 203 goes to key 3 (203 % 8) with used key 60 (203 %
    // 143). Any value read back therefore tells which companions must be stored with it.
    auto batchOf = [&](int value) {
        const int k = value % kKeys;
        return PreferenceStore::Batch()
            .SetInt(key(k), value)
            .SetString(key(k) + "_encryption_check", check(k, value))
            .SetInt(key(k) + "_used_key", value % 143);
    };
    {
        // Gives each key a complete batch, with values 0 to 7, before the first kill. Later checks
        // can then demand a value for each key, even if a writer dies before its first commit.
        PreferenceStore seed;
        ASSERT_TRUE(seed.Open(file));
        for (int k = 0; k < kKeys; ++k) ASSERT_TRUE(seed.Commit(batchOf(k)));
    }
    // The newest value of each key known to be in the file, starting with the seeded ones.
    std::array<int, kKeys> acked{};
    for (int k = 0; k < kKeys; ++k) acked[k] = k;
    // Where the next writer starts. Values only grow from round to round, so a smaller number
    // under a key is an older one.
    int next = kKeys;
    // The fixed seed repeats the same counts and pauses on each run, though the exact moment of a
    // kill still depends on scheduling.
    engine::Rng rng(23);
    for (int round = 0; round < rounds; ++round) {
        // Killed after a random number of acknowledgements (none: possibly while opening) and a random
        // pause, so the kill falls anywhere in a commit.
        const int acksBeforeKill = rng.Range(0, 120);
        const int pauseUs = rng.Range(0, 500);
        // Carries the acknowledgements from writer to parent. What has been sent stays readable
        // after the writer is killed.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child does not leave this block: it writes until it is killed or ends in _exit. That
        // runs no destructors, so the child does not touch the TempDir it inherited. The exit
        // codes tell the failing step: 2 for open, 3 for commit, 4 for the pipe.
        if (child == 0) {
            ::close(fds[0]);
            PreferenceStore store;
            if (!store.Open(file)) ::_exit(2);
            for (int value = next;; ++value) {
                if (!store.Commit(batchOf(value))) ::_exit(3);
                // Sent only after Commit has returned true; sent earlier, it could name a value
                // the file never held. An int is small enough for a pipe write to be all or
                // nothing, so the parent does not see half a value.
                if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(4);
            }
        }
        ::close(fds[1]);
        int got = 0;
        // Reads until upTo acknowledgements have arrived in total, as got keeps its count between
        // calls. It stops early at end of file, which comes once the child is dead because the
        // parent has closed its own write end; with that end open, the last call would block for
        // ever.
        auto readAcks = [&](int upTo) {
            int value = 0;
            while (got < upTo && ::read(fds[0], &value, sizeof value) == sizeof value) {
                acked[value % kKeys] = value;
                ++got;
            }
        };
        readAcks(acksBeforeKill);
        ::usleep(static_cast<useconds_t>(pauseUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        readAcks(std::numeric_limits<int>::max());  // what the writer acknowledged before it died
        ::close(fds[0]);
        // The kill is the only accepted end. A normal exit means that the writer itself failed at
        // one of its steps.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": writer exited with " << WEXITSTATUS(status);

        engine::LogCapture log;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file)) << "round " << round;
        // A commit cut short is normal for SQLite to recover from. Taking it for damage would swap
        // the file for another one, and the acknowledged values could go with it.
        ASSERT_FALSE(log.Contains("set aside")) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            const int value = store.GetInt(key(k), -1);
            // The value may be newer than the last acknowledgement, since the kill can fall
            // between the commit and the write to the pipe. It may not be older.
            ASSERT_GE(value, acked[k]) << "round " << round << ", " << key(k);
            ASSERT_EQ(value % kKeys, k) << "round " << round << ", " << key(k);
            ASSERT_EQ(store.GetString(key(k) + "_encryption_check"), check(k, value)) << key(k);
            ASSERT_EQ(store.GetInt(key(k) + "_used_key", -1), value % 143) << key(k);
            // What was read back is in the file, so later rounds must not lose it either,
            // acknowledged or not. Moving next past it keeps new values larger than those already
            // stored.
            acked[k] = value;
            next = std::max(next, value + 1);
        }
    }
}

TEST(PreferenceStore, UnreadableDatabaseIsSetAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Three kinds of damage: no SQLite file at all, a SQLite signature with almost nothing behind
    // it, and a sound database whose prefs table has the wrong columns.
    const std::vector<Case> cases = {
        {"garbage", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(5000, 'x'); }},
        {"truncated header",
         [](const std::filesystem::path& p) {
             // The length is given because the text holds a zero byte, where a plain C string
             // would end: 16 bytes of signature and 4 more make 20.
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
    // This connection plays the other process and keeps its transaction open. The DELETE matches
    // no row, so the stored 700 is still there afterwards.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        engine::LogCapture log;
        PreferenceStore store;
        // Set before Open, because it is the opening that meets the lock; a short wait keeps the
        // test quick.
        store.SetBusyTimeout(10);
        // A lock says nothing about the state of the file, so it must not be handled like damage.
        // The store stays usable for reads, which give the caller's default.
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
    // Left open on purpose: the store's writes below run into this lock until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.Commit(PreferenceStore::Batch().SetInt("iCoin", 999).SetInt("iCoin_used_key", 3)));
        EXPECT_TRUE(log.Contains("write of iCoin failed"));
        EXPECT_FALSE(store.DeleteKey("iCoin"));
    }
    // The refused batch leaves no trace in what the store reads, neither the 999 nor the new
    // companion. A value shown but not stored would vanish at the next start.
    EXPECT_EQ(store.GetInt("iCoin"), 100);
    EXPECT_FALSE(store.HasKey("iCoin_used_key"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same store can write again once the lock is gone, without being reopened.
    EXPECT_TRUE(store.SetInt("iCoin", 200));
    PreferenceStore again;
    ASSERT_TRUE(again.Open(DbIn(dir)));
    EXPECT_EQ(again.GetInt("iCoin"), 200);
}

namespace {

// Counts the files set aside in a folder. Searching backwards from position 0 matches the prefix
// only at the start of a name.
int AsidesIn(const std::filesystem::path& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("preferences.db.corrupt-", 0) == 0) ++n;
    return n;
}

}  // namespace

// Files that open but would lose or refuse writes: rows out of key order (the quick check passes them,
// then an acknowledged write reads back as its old value) and a header whose write version makes the
// file read-only. Each is set aside, and what still reads back from it is carried into a fresh file.
TEST(PreferenceStore, UnsoundOrReadOnlyFileIsSetAsideWithItsEntriesCarriedOver) {
    struct Case {
        const char* fixture;
        // Part of the log line that gives the reason, so each fixture is shown to be set aside for
        // its own cause.
        const char* why;
        // How many entries must be carried over, checked both in the log and through Keys.
        size_t entries;
        // One entry known to be in the fixture, read after the carry-over and again after
        // reopening.
        const char* probeKey;
        int probeValue;
    };
    const std::vector<Case> cases = {
        {"prefs-keys-out-of-order.db", "row not in PRIMARY KEY order", 180, "miStarNum_32", 32},
        {"prefs-write-version-3.db", "opens read-only", 61, "miStarNum_3", 1000403},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const auto file = DbIn(dir);
        // Works on a copy, since opening sets the file aside and the fixture must stay as it is
        // for the next run.
        std::filesystem::copy_file(
            std::filesystem::path(TQ_SOURCE_DIR) / "tests/platform/fixtures" / c.fixture, file);
        // The copy may take over the fixture's permissions. From a read-only source tree it could
        // then not be written for a reason other than the one under test.
        std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        std::vector<std::string> keys;
        {
            engine::LogCapture log;
            PreferenceStore store;
            ASSERT_TRUE(store.Open(file)) << c.fixture;
            EXPECT_TRUE(log.Contains(c.why)) << c.fixture;
            EXPECT_TRUE(log.Contains("set aside as")) << c.fixture;
            EXPECT_TRUE(log.Contains("carrying the " + std::to_string(c.entries) + " entries")) << c.fixture;
            EXPECT_EQ(AsidesIn(dir.Path()), 1) << c.fixture;
            // Taken before the writes below, so a new key does not change the count, and kept to
            // check that each carried entry is there after reopening.
            keys = store.Keys();
            EXPECT_EQ(keys.size(), c.entries) << c.fixture;
            EXPECT_EQ(store.GetInt(c.probeKey), c.probeValue) << c.fixture;
            // The write that was acknowledged and then lost, or refused for ever.
            EXPECT_TRUE(store.SetInt("miStarNum_33", 777777)) << c.fixture;
            EXPECT_TRUE(store.SetInt("miStarNum_new", 5)) << c.fixture;
        }
        engine::LogCapture log;
        PreferenceStore again;
        ASSERT_TRUE(again.Open(file)) << c.fixture;
        // The second opening must find a sound file: no error, and still a single file set aside.
        // Otherwise each start would repeat the repair.
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << c.fixture;
        EXPECT_EQ(again.GetInt("miStarNum_33"), 777777) << c.fixture;
        EXPECT_EQ(again.GetInt("miStarNum_new"), 5) << c.fixture;
        for (const auto& k : keys) EXPECT_TRUE(again.HasKey(k)) << c.fixture << ": " << k;
        EXPECT_EQ(again.GetInt(c.probeKey), c.probeValue) << c.fixture;
        EXPECT_EQ(AsidesIn(dir.Path()), 1) << c.fixture;
    }
}

// A folder in which no file can be made: one clear error, the values live in memory for the run, and
// no write is reported as stored.
TEST(PreferenceStore, UnwritableFolderRunsInMemoryWithOneError) {
    testsupport::TempDir dir;
    // A plain file stands where the folder should be, so the database cannot be made below it.
    // Taking away write permission would not do, as root ignores it.
    std::ofstream(dir / "not-a-folder") << "x";
    const auto file = dir.Path() / "not-a-folder" / "preferences.db";
    engine::LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetInt("iCoin", 700));
    EXPECT_EQ(store.GetInt("iCoin"), 700);
    // Reported as not stored, yet applied in memory in full, including the delete of a value that
    // exists only there.
    EXPECT_FALSE(store.Commit(PreferenceStore::Batch().SetInt("a", 1).DeleteKey("iCoin")));
    EXPECT_FALSE(store.HasKey("iCoin"));
    EXPECT_FALSE(store.DeleteAll());
    const auto errors = log.Lines(engine::LogLevel::Error);
    // Three refused changes followed the failed open, but only one error may be logged; one for
    // each write would flood the log during a long run.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("values kept in memory"), std::string::npos) << errors[0];
}
