#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The key-value preference store: one int, float or string value per key, kept in an SQLite database
// (WAL) in the data folder. Every value is held in memory after opening; writes go to the database at
// once, a batch of entries in one transaction, so a crash leaves each batch either whole or absent.
// Main thread only.
class PreferenceStore {
  public:
    using Value = std::variant<int, float, std::string>;

    // Several entries written, or keys deleted, in one transaction.
    class Batch {
      public:
        Batch& SetInt(std::string_view key, int value);
        Batch& SetFloat(std::string_view key, float value);
        Batch& SetString(std::string_view key, std::string_view value);
        Batch& DeleteKey(std::string_view key);
        // Moves the other batch's entries after this one's, in their order.
        Batch& Append(Batch&& other);
        bool Empty() const { return ops_.empty(); }
        size_t Size() const { return ops_.size(); }

        struct Op {
            std::string key;
            std::optional<Value> value;  // empty: delete
        };
        // The entries in the order they were added.
        const std::vector<Op>& Ops() const { return ops_; }

      private:
        friend class PreferenceStore;
        std::vector<Op> ops_;
    };

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the database and runs the full integrity check on it. A file that is not a
    // sound database, or that opens read-only, is renamed aside (logged) and a fresh store is started
    // with the entries that still read back from it (their count logged). False only when no store can
    // be opened at all: the store then keeps its values in memory for this run. A sound file that cannot
    // be opened just now (held by another process, disk full, no access) is left untouched.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    // The store of the current data folder ("preferences.db"), opened on first use and reopened when
    // the data folder changes.
    static PreferenceStore& Shared();
    static constexpr const char* kFileName = "preferences.db";

    // A value stored under another kind reads as the default.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    std::optional<Value> Get(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Each returns false (logged) when the database refused the write; memory then keeps the old value.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    bool Commit(const Batch& batch);
    // Folds the write-ahead log into the database file.
    bool Save();
    // How long a write waits for another process that holds the file (default 2 s).
    void SetBusyTimeout(int milliseconds);

  private:
    // How an open went: the store is usable, the file is left as it is (a passing failure), or the
    // file is unsound and must be set aside.
    enum class Attempt { kOpen, kLeft, kUnsound };

    Attempt OpenFile(std::string* error);
    Attempt Failed(std::string* error);
    bool Exec(const char* sql, std::string* error = nullptr);
    bool LoadAll(std::string* error);
    // Every entry of the open database's table that still reads back, up to the first fault.
    std::map<std::string, Value, std::less<>> ReadBack();
    bool SetAside(const std::string& why);
    void CarryOver(const std::map<std::string, Value, std::less<>>& entries);
    bool Write(sqlite3_stmt* upsert, sqlite3_stmt* remove, const Batch::Op& op, std::string* error);
    // Runs a statement without results (the database's message into `error` when it fails).
    bool Step(sqlite3_stmt* st, std::string* error);

    sqlite3* db_ = nullptr;
    int busyTimeoutMs_ = 2000;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::filesystem::path file_;
    std::string setAsideAs_;  // where the last unusable file went
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
