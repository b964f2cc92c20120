/*
 * Keeps key-value preferences in an SQLite table with a full copy in values_: the getters answer
 * from memory, and entries are written through Commit, database first and memory second. Open
 * drives the start: OpenFile checks and loads the file, Failed sorts a failure into passing or
 * unsound, and an unsound file is read back, set aside and replaced by a fresh one that CarryOver
 * fills. A null db_ means memory only: the setters still change values_ but return false. The
 * prepared statements belong to db_ and live from OpenFile to Close.
 */
#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <iterator>

#include "engine/LocalTime.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {

namespace {

// Stored in the table's kind column and equal to the index of the type in Value, which Write binds
// directly. Reordering either one would make existing files read back wrongly.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

std::string DbError(sqlite3* db) {
    // sqlite3_open_v2 leaves no handle only when it could not allocate one.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// The stamp is exact to the second, so two files set aside within one second get the same text;
// SetAside adds a number then.
std::string Stamp() {
    return engine::LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
}

}  // namespace

PreferenceStore::Batch& PreferenceStore::Batch::SetInt(std::string_view key, int value) {
    ops_.push_back({std::string(key), Value(value)});
    return *this;
}
PreferenceStore::Batch& PreferenceStore::Batch::SetFloat(std::string_view key, float value) {
    ops_.push_back({std::string(key), Value(value)});
    return *this;
}
PreferenceStore::Batch& PreferenceStore::Batch::SetString(std::string_view key, std::string_view value) {
    // The text is copied, so the batch owns what Write later binds without copying.
    ops_.push_back({std::string(key), Value(std::string(value))});
    return *this;
}
PreferenceStore::Batch& PreferenceStore::Batch::DeleteKey(std::string_view key) {
    ops_.push_back({std::string(key), std::nullopt});
    return *this;
}

// Order matters because Commit applies entries one after another: when both batches name a key,
// the appended entry wins.
PreferenceStore::Batch& PreferenceStore::Batch::Append(Batch&& other) {
    if (ops_.empty()) {
        ops_ = std::move(other.ops_);
    } else {
        ops_.insert(ops_.end(), std::make_move_iterator(other.ops_.begin()),
                    std::make_move_iterator(other.ops_.end()));
    }
    // A moved-from vector has no promised contents, and after the insert it would still hold
    // emptied entries; clearing leaves the other batch ready for reuse.
    other.ops_.clear();
    return *this;
}

PreferenceStore::~PreferenceStore() {
    Close();
}

PreferenceStore& PreferenceStore::Shared() {
    static PreferenceStore store;
    // The file's path is made again only when the data folder changed since the last call.
    static std::string folder;
    static std::filesystem::path file;
    const std::filesystem::path& dir = engine::Paths::DataDir();
    if (file.empty() || dir.native() != folder) {
        folder = dir.native();
        file = dir / kFileName;
    }
    // The same text names the same file; only other text needs the path's comparison.
    if (store.file_.native() != file.native() && store.file_ != file) {
        // SQLite creates a missing file but not a missing folder, so the folder has to come first.
        engine::Paths::EnsureDataDir();
        // Open records the path even when it fails, so a store that could not be opened is not
        // tried again on each call. Opening another file closes the previous one first.
        store.Open(file);
    }
    return store;
}

// Statements are finalized before the connection, because sqlite3_close refuses to close while any
// remain. The pointers are nulled, so a second call does nothing. values_ is left alone.
void PreferenceStore::Close() {
    for (sqlite3_stmt** st : {&upsert_, &remove_, &begin_, &commit_, &rollback_}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PreferenceStore::Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        // The message is allocated by SQLite and has to go back through its own free, after the
        // text was copied; a null is accepted.
        sqlite3_free(msg);
        return false;
    }
    return true;
}

namespace {

// Failures that say nothing about the file's contents: another process holds it, the disk is full,
// it cannot be read or written just now. Such a file is left where it is.
bool IsPassingFailure(sqlite3* db) {
    // The mask cuts an extended code down to its primary one: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR. Without a handle the failure counts as passing. Any code not
    // listed makes Open set the file aside.
    switch (db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

using Entries = std::map<std::string, PreferenceStore::Value, std::less<>>;

// Reads the table's rows into `out` until the end (true) or the first fault (false, `out` keeps the
// rows read so far).
bool ReadRows(sqlite3* db, Entries& out, std::string* error) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        *error = DbError(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(all, 0);
        // The text is fetched before its byte count, so the count is for the UTF-8 form. Building
        // from pointer and length keeps embedded zero bytes, and the copy is needed because the
        // next step invalidates the pointer.
        std::string key(k ? reinterpret_cast<const char*>(k) : "",
                        static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_int(all, 1)) {
            case kInt:
                out[key] = PreferenceStore::Value(sqlite3_column_int(all, 2));
                break;
            case kFloat:
                out[key] = PreferenceStore::Value(static_cast<float>(sqlite3_column_double(all, 2)));
                break;
            case kString: {
                const unsigned char* v = sqlite3_column_text(all, 2);
                int n = sqlite3_column_bytes(all, 2);
                out[key] = PreferenceStore::Value(
                    std::string(v ? reinterpret_cast<const char*>(v) : "", static_cast<size_t>(n)));
                break;
            }
            default:
                engine::LogWarning("preference store: entry of unknown kind skipped: " + key);
                break;
        }
    }
    // Finalizing a statement whose step failed leaves that error on the connection, so DbError can
    // still report it below.
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        *error = DbError(db);
        return false;
    }
    return true;
}

}  // namespace

// Has to run straight after the failing call, since the connection remembers only its latest
// error. A message already put in `error` by Exec or ReadRows is kept.
PreferenceStore::Attempt PreferenceStore::Failed(std::string* error) {
    if (error->empty()) *error = DbError(db_);
    return IsPassingFailure(db_) ? Attempt::kLeft : Attempt::kUnsound;
}

// Opens file_, sets it up, checks it, creates the table, prepares the statements and loads the
// rows, in that order. On failure db_ stays open on purpose: Failed reads its error code and
// ReadBack may still get rows from it. The caller closes it.
PreferenceStore::Attempt PreferenceStore::OpenFile(std::string* error) {
    Close();
    error->clear();
    int rc = sqlite3_open_v2(file_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Failed(error);
    // Set before the first statement, so that the journal mode change already waits for another
    // process.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // WAL with normal syncing survives a killed process; a power cut may lose the last commits only.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return Failed(error);
    // The full check: the quick one passes rows out of key order, under which a write is acknowledged
    // and then lost.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
        return Failed(error);
    std::string verdict;
    int faults = 0;
    // A sound file gives the single row "ok", a damaged one a row per fault. Only the first text
    // is kept: three rows report that one and "2 more faults".
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (faults++ == 0) verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return Failed(error);
    if (verdict != "ok") {
        *error = "integrity check: " + verdict;
        if (faults > 1) *error += " (and " + std::to_string(faults - 1) + " more faults)";
        return Attempt::kUnsound;
    }
    // A file that opened read-only (no write access, or a header that forbids writing) would refuse
    // every write from now on.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *error = "the file opens read-only";
        return Attempt::kUnsound;
    }
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              error))
        return Failed(error);
    // Parameter 1 is the key in this statement and in the delete, so Write binds it the same way
    // for both. The conflict clause replaces kind and value together, which lets a key change its
    // type.
    const char* upsert =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    auto prepare = [this](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
    };
    // Preparing needs the table to exist, so this follows its creation.
    if (!prepare(upsert, &upsert_) || !prepare("DELETE FROM prefs WHERE key = ?1", &remove_) ||
        !prepare("BEGIN IMMEDIATE", &begin_) || !prepare("COMMIT", &commit_) ||
        !prepare("ROLLBACK", &rollback_))
        return Failed(error);
    if (!LoadAll(error)) return Failed(error);
    return Attempt::kOpen;
}

// All or nothing: a partial load is dropped here, and Open later collects the readable rows
// through ReadBack instead.
bool PreferenceStore::LoadAll(std::string* error) {
    values_.clear();
    if (ReadRows(db_, values_, error)) return true;
    values_.clear();
    return false;
}

std::map<std::string, PreferenceStore::Value, std::less<>> PreferenceStore::ReadBack() {
    Entries kept;
    std::string ignored;
    if (db_) ReadRows(db_, kept, &ignored);
    return kept;
}

bool PreferenceStore::SetAside(const std::string& why) {
    // The connection must let go of the file before it is renamed, or it would go on using it
    // under the new name.
    Close();
    std::error_code ec;
    std::string target = file_.string() + ".corrupt-" + Stamp();
    // If the plain name is taken, the next tries end in -2, -3 and so on, so an earlier set-aside
    // file is not overwritten.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = file_.string() + ".corrupt-" + Stamp() + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    // A failed rename matters only while the file is still there; if it is gone, nothing stands in
    // the way of a fresh one.
    if (ec && std::filesystem::exists(file_)) {
        engine::LogError("preference store " + file_.string() + " cannot be used (" + why +
                         ") nor set aside (" + ec.message() + "); values kept in memory");
        return false;
    }
    // A log left beside a fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path from = file_.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, target + suffix, ec);
        // A log that cannot be moved is deleted, since it must not stay beside the new file.
        if (ec) std::filesystem::remove(from, ec);
    }
    setAsideAs_ = target;
    return true;
}

// Writes the rescued entries in one transaction, so the fresh file gets all or none. No entries
// make an empty batch, which Commit accepts at once.
void PreferenceStore::CarryOver(const std::map<std::string, Value, std::less<>>& entries) {
    Batch batch;
    for (const auto& [key, value] : entries) batch.ops_.push_back({key, value});
    if (!Commit(batch)) values_ = entries;  // logged by Commit; kept for this run at least
}

bool PreferenceStore::Open(const std::filesystem::path& file) {
    file_ = file;
    values_.clear();
    std::string error;
    const Attempt first = OpenFile(&error);
    if (first == Attempt::kOpen) return true;
    if (first == Attempt::kLeft) {
        engine::LogError("preference store " + file_.string() + " cannot be opened: " + error +
                         "; the file is left as it is, values kept in memory");
        // Closing makes db_ null, which turns Commit to memory only for this run.
        Close();
        values_.clear();
        return false;
    }
    // Read before SetAside, which closes the connection. The reason is copied as well, because the
    // second OpenFile clears `error`.
    Entries kept = ReadBack();
    const std::string why = error;
    if (!SetAside(why)) {
        values_ = std::move(kept);
        return false;
    }
    // With a fresh file either kind of failure ends here; setting aside is not tried twice.
    if (OpenFile(&error) != Attempt::kOpen) {
        engine::LogError("preference store " + file_.string() + " cannot be used (" + why +
                         "), set aside as " + setAsideAs_ + "; a fresh one cannot be opened: " + error +
                         "; values kept in memory");
        Close();
        values_ = std::move(kept);
        return false;
    }
    engine::LogError("preference store " + file_.string() + " cannot be used (" + why + "); set aside as " +
                     setAsideAs_ + ", " +
                     (kept.empty() ? std::string("starting with defaults")
                                   : "carrying the " + std::to_string(kept.size()) +
                                         " entries that still read back into a fresh store"));
    CarryOver(kept);
    return true;
}

std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null for another type, so a stored float 2.0 is not converted: GetInt returns
    // the fallback.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The keys come out sorted, in the map's order, not in the order they were written.
std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Commit(Batch().SetInt(key, value));
}
bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return Commit(Batch().SetFloat(key, value));
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Commit(Batch().SetString(key, value));
}
bool PreferenceStore::DeleteKey(std::string_view key) {
    return Commit(Batch().DeleteKey(key));
}

// Runs one entry inside the transaction that Commit has begun; an entry without a value takes the
// delete statement. Deleting an absent key counts as success.
bool PreferenceStore::Write(sqlite3_stmt* upsert, sqlite3_stmt* remove, const Batch::Op& op,
                            std::string* error) {
    sqlite3_stmt* st = op.value ? upsert : remove;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so `op` must live until the
    // step is done. Bindings left over afterwards are cleared by the next call before it steps.
    sqlite3_bind_text(st, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
    if (op.value) {
        const Value& v = *op.value;
        sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
        if (const int* i = std::get_if<int>(&v))
            sqlite3_bind_int(st, 3, *i);
        else if (const float* f = std::get_if<float>(&v))
            sqlite3_bind_double(st, 3, *f);
        else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        *error = DbError(db_);
        return false;
    }
    return true;
}

bool PreferenceStore::Step(sqlite3_stmt* st, std::string* error) {
    const int rc = sqlite3_step(st);
    // A reset statement can run again, and the error of a failed step stays readable after it.
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) return true;
    if (error) *error = DbError(db_);
    return false;
}

// Returns false in two cases: the database refused the batch, and memory is unchanged; or there is
// no database, and memory was updated all the same. IsOpen tells them apart. Entries run in order,
// so setting a key and then deleting it in one batch leaves it absent.
bool PreferenceStore::Commit(const Batch& batch) {
    if (batch.Empty()) return true;
    bool stored = false;
    std::string error = "no database";
    if (db_) {
        // The transaction's statements are prepared once, when the file opens.
        stored = Step(begin_, &error);
        for (size_t i = 0; stored && i < batch.ops_.size(); ++i)
            stored = Write(upsert_, remove_, batch.ops_[i], &error);
        if (stored) stored = Step(commit_, &error);
        // A failed BEGIN opens no transaction, and SQLite ends one by itself after some errors;
        // autocommit is on in both cases and a rollback would fail. The null keeps the first
        // error's text for the log.
        if (!stored && !sqlite3_get_autocommit(db_)) Step(rollback_, nullptr);
    }
    if (!stored && db_) {
        engine::LogError("preference store: write of " + batch.ops_.front().key + " failed: " + error);
        return false;
    }
    // Without a database the values live in memory for this run only.
    for (const auto& op : batch.ops_) {
        if (op.value)
            values_.insert_or_assign(op.key, *op.value);
        else {
            auto it = values_.find(op.key);
            if (it != values_.end()) values_.erase(it);
        }
    }
    return stored;
}

// Without a database memory is still cleared, but the result is false. A refused delete leaves
// memory as it was.
bool PreferenceStore::DeleteAll() {
    std::string error = "no database";
    if (db_ && !Exec("DELETE FROM prefs", &error)) {
        engine::LogError("preference store: delete all failed: " + error);
        return false;
    }
    values_.clear();
    return db_ != nullptr;
}

void PreferenceStore::SetBusyTimeout(int milliseconds) {
    // Remembered as well as applied, so a value set before Open, or kept across a reopen, takes
    // effect in OpenFile.
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

bool PreferenceStore::Save() {
    if (!db_) return false;
    // A passive checkpoint copies what it can without waiting for readers or writers, so true does
    // not promise an emptied log. Commits already live in the log, so a failure here loses none of
    // them.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        engine::LogWarning("preference store: checkpoint failed: " + DbError(db_));
        return false;
    }
    return true;
}

}  // namespace platform
