/*
 * Keeps the backend's projects, banners, support ids, rewards and request log in SQLite. The
 * public methods hold mutex_ while they use the one shared connection, and run their SQL through
 * Exec or a local Statement. Each Statement is declared after the lock, so it is finalized before
 * the mutex is released and none is left when Close runs. Seed, Grant and TakeRewards group their
 * steps in a transaction that takes the write lock at its start. Until Open succeeds the handle is
 * null, and the methods report failure or an empty result.
 */
#include "BackendStore.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace backend {

namespace {

// Run on every open, so each table is made only when missing; a changed column here does not reach
// an existing file. The project is the key of banners, which allows one banner per project. A
// reward is pending while its taken column is NULL.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS projects (
  id INTEGER PRIMARY KEY,
  package TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS banners (
  project INTEGER PRIMARY KEY REFERENCES projects(id),
  uid INTEGER NOT NULL,
  percent INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT '',
  android_url TEXT NOT NULL DEFAULT '',
  ios_url TEXT NOT NULL DEFAULT '',
  image BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS support_ids (
  cs_name TEXT PRIMARY KEY,
  project INTEGER NOT NULL REFERENCES projects(id),
  created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS rewards (
  id INTEGER PRIMARY KEY,
  cs_name TEXT NOT NULL REFERENCES support_ids(cs_name),
  type TEXT NOT NULL,
  value INTEGER NOT NULL,
  granted TEXT NOT NULL,
  taken TEXT);
CREATE TABLE IF NOT EXISTS requests (
  id INTEGER PRIMARY KEY,
  time TEXT NOT NULL,
  path TEXT NOT NULL,
  body TEXT NOT NULL);
)";

// UTC with milliseconds at a fixed width, so comparing the texts also compares the times. 1234 ms
// after the epoch gives 1970-01-01T00:00:01.234Z.
std::string NowText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

// A prepared statement, finalized with the object.
class Statement {
  public:
    // When the SQL cannot be prepared, stmt_ stays null and Step reports SQLITE_ERROR, so callers
    // need to check only the step.
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return ok_; }
    Statement& Bind(int i, const std::string& text) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary
        // such as the result of NowText() may be bound.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    Statement& BindBlob(int i, const std::vector<uint8_t>& bytes) {
        sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // For writes: true only if the statement ran to its end. A query that yields a row gives
    // false.
    bool Done() { return Step() == SQLITE_DONE; }
    // Columns count from 0, unlike parameters. The column readers are valid only after Step has
    // returned SQLITE_ROW.
    int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) {
        // The text is fetched before its length, because fetching may convert the value and change
        // the byte count. NULL reads as an empty string.
        const auto* p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, column)) : "";
    }
    std::vector<uint8_t> Blob(int column) {
        const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
        return p ? std::vector<uint8_t>(p, p + sqlite3_column_bytes(stmt_, column)) : std::vector<uint8_t>{};
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

}  // namespace

BackendStore::~BackendStore() {
    Close();
}

void BackendStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The caller must already hold mutex_; it is not recursive, so locking here would deadlock.
bool BackendStore::Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool BackendStore::Open(const std::filesystem::path& file, std::string* error) {
    // Has to come before the lock, since Close takes the same mutex.
    Close();
    std::lock_guard lock(mutex_);
    if (sqlite3_open_v2(file.string().c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It carries the error message and
        // still has to be closed.
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to five seconds for another process's lock instead of failing at once; set first so
    // that it also covers the statements below.
    sqlite3_busy_timeout(db_, 5000);
    // Foreign key checks are a setting of the connection, not of the file, so they are switched on
    // at every open.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;", error) || !Exec(kSchema, error)) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool BackendStore::Seed(const std::string& packageName, const std::optional<Banner>& banner,
                        std::string* error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        if (error) *error = "no database open";
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    // A known package keeps its row and id, so the banner and support ids that point to it stay
    // attached.
    bool ok = Statement(db_, "INSERT OR IGNORE INTO projects(package) VALUES(?)").Bind(1, packageName).Done();
    if (ok && banner) {
        // The SELECT turns the package name into the project's id, and REPLACE swaps out the
        // banner stored under it. When no banner is given this is skipped and the old one stays.
        Statement put(
            db_,
            "INSERT OR REPLACE INTO banners(project, uid, percent, name, android_url, ios_url, image) "
            "SELECT id, ?, ?, ?, ?, ?, ? FROM projects WHERE package = ?");
        put.Bind(1, banner->uid).Bind(2, banner->percent).Bind(3, banner->name).Bind(4, banner->androidUrl);
        put.Bind(5, banner->iosUrl).BindBlob(6, banner->image).Bind(7, packageName);
        ok = put.Done();
    }
    if (!ok) {
        // Read before the ROLLBACK, which would overwrite the connection's last error.
        if (error) *error = sqlite3_errmsg(db_);
        Exec("ROLLBACK");
        return false;
    }
    return Exec("COMMIT", error);
}

std::optional<int64_t> BackendStore::ProjectId(const std::string& packageName) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    Statement find(db_, "SELECT id FROM projects WHERE package = ?");
    find.Bind(1, packageName);
    if (find.Step() != SQLITE_ROW) return std::nullopt;
    return find.Int(0);
}

std::optional<BackendStore::Banner> BackendStore::ProjectBanner(int64_t projectId) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    Statement find(db_,
                   "SELECT uid, percent, name, android_url, ios_url, image FROM banners WHERE project = ?");
    find.Bind(1, projectId);
    if (find.Step() != SQLITE_ROW) return std::nullopt;
    Banner b;
    b.uid = static_cast<int>(find.Int(0));
    b.percent = static_cast<int>(find.Int(1));
    b.name = find.Text(2);
    b.androidUrl = find.Text(3);
    b.iosUrl = find.Text(4);
    b.image = find.Blob(5);
    // A uid of 0 counts as having no banner, even though the row exists.
    if (b.uid == 0) return std::nullopt;
    return b;
}

std::optional<std::string> BackendStore::CreateSupportId(int64_t projectId) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    // Another try is made only when the new id is already taken; a failed write ends the loop at
    // once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        uint8_t bytes[12];
        size_t got = 0;
        while (got < sizeof bytes) {
            // getrandom may deliver fewer bytes than asked, so each round continues where the last
            // one stopped.
            const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
            if (n <= 0) return std::nullopt;
            got += static_cast<size_t>(n);
        }
        std::string id = "Player";
        static const char* kHex = "0123456789abcdef";
        // High half first: the byte 0xa7 adds "a7". Twelve bytes give 24 digits, 30 characters
        // with the prefix.
        for (uint8_t b : bytes) {
            id += kHex[b >> 4];
            id += kHex[b & 15];
        }
        Statement put(db_, "INSERT OR IGNORE INTO support_ids(cs_name, project, created) VALUES(?, ?, ?)");
        put.Bind(1, id).Bind(2, projectId).Bind(3, NowText());
        if (!put.Done()) return std::nullopt;
        // OR IGNORE lets a duplicate id finish without error but with 0 changed rows. The count
        // belongs to the connection, so the mutex must be held from the insert to this line.
        if (sqlite3_changes(db_) == 1) return id;
    }
    return std::nullopt;
}

bool BackendStore::Grant(const std::string& packageName, const std::string& csName, const std::string& type,
                         int64_t value, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        if (error) *error = "no database open";
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    // Takes the reason as a string, so SQLite's message is copied before the ROLLBACK can replace
    // it.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        Exec("ROLLBACK");
        return false;
    };
    // ?1 is bound once and used twice. An empty name makes the condition true for every row, and
    // the ordering then picks the project with the lowest id.
    Statement project(db_, "SELECT id FROM projects WHERE package = ?1 OR ?1 = '' ORDER BY id LIMIT 1");
    project.Bind(1, packageName);
    if (project.Step() != SQLITE_ROW)
        return fail(packageName.empty() ? "no project: seed first"
                                        : "no project of the package \"" + packageName + "\"");
    const int64_t projectId = project.Int(0);
    // An id that is already stored keeps the project it was first stored with.
    Statement id(db_, "INSERT OR IGNORE INTO support_ids(cs_name, project, created) VALUES(?, ?, ?)");
    id.Bind(1, csName).Bind(2, projectId).Bind(3, NowText());
    if (!id.Done()) return fail(sqlite3_errmsg(db_));
    Statement put(db_, "INSERT INTO rewards(cs_name, type, value, granted) VALUES(?, ?, ?, ?)");
    put.Bind(1, csName).Bind(2, type).Bind(3, value).Bind(4, NowText());
    if (!put.Done()) return fail(sqlite3_errmsg(db_));
    return Exec("COMMIT", error);
}

BackendStore::Claim BackendStore::TakeRewards(const std::string& packageName, const std::string& csName,
                                              std::vector<Reward>* out) {
    std::lock_guard lock(mutex_);
    out->clear();
    // Taking the write lock before reading keeps another process from seeing the same pending
    // rewards. A second claim waits, then finds them taken.
    if (!db_ || !Exec("BEGIN IMMEDIATE")) return Claim::Failed;
    // Ends the transaction for the early exits and empties out, so rewards read before an error do
    // not reach the caller.
    auto end = [&](Claim claim) {
        Exec(claim == Claim::Taken ? "COMMIT" : "ROLLBACK");
        if (claim != Claim::Taken) out->clear();
        return claim;
    };
    Statement project(db_, "SELECT id FROM projects WHERE package = ?");
    project.Bind(1, packageName);
    if (project.Step() != SQLITE_ROW) return end(Claim::UnknownProject);
    // Both must match: an id that belongs to another project is reported as unknown.
    Statement id(db_, "SELECT 1 FROM support_ids WHERE cs_name = ? AND project = ?");
    id.Bind(1, csName).Bind(2, project.Int(0));
    if (id.Step() != SQLITE_ROW) return end(Claim::UnknownId);
    Statement pending(db_, "SELECT type, value FROM rewards WHERE cs_name = ? AND taken IS NULL ORDER BY id");
    pending.Bind(1, csName);
    int rc;
    while ((rc = pending.Step()) == SQLITE_ROW) out->push_back({pending.Text(0), pending.Int(1)});
    // The loop stops on an error as well as at the end, and only SQLITE_DONE means that the list
    // is complete.
    if (rc != SQLITE_DONE) return end(Claim::Failed);
    if (out->empty()) return end(Claim::NothingPending);
    // Uses the same condition as the query above. No other writer can add a reward in between, so
    // exactly the rows in out are marked.
    Statement take(db_, "UPDATE rewards SET taken = ? WHERE cs_name = ? AND taken IS NULL");
    take.Bind(1, NowText()).Bind(2, csName);
    if (!take.Done()) return end(Claim::Failed);
    // Done here and not through end, because a failed commit leaves the rewards pending and must
    // be reported as Failed with nothing in out.
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
        out->clear();
        return Claim::Failed;
    }
    return Claim::Taken;
}

int BackendStore::PendingCount(const std::string& csName) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement count(db_, "SELECT COUNT(*) FROM rewards WHERE cs_name = ? AND taken IS NULL");
    count.Bind(1, csName);
    return count.Step() == SQLITE_ROW ? static_cast<int>(count.Int(0)) : 0;
}

void BackendStore::Record(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    Statement put(db_, "INSERT INTO requests(time, path, body) VALUES(?, ?, ?)");
    put.Bind(1, NowText()).Bind(2, path).Bind(3, body);
    // A failure is only printed, so the request still gets its answer.
    if (!put.Done()) std::fprintf(stderr, "tq_backend: cannot record a request: %s\n", sqlite3_errmsg(db_));
}

std::vector<BackendStore::Request> BackendStore::Requests() {
    std::lock_guard lock(mutex_);
    std::vector<Request> all;
    if (!db_) return all;
    Statement list(db_, "SELECT time, path, body FROM requests ORDER BY id");
    while (list.Step() == SQLITE_ROW) all.push_back({list.Text(0), list.Text(1), list.Text(2)});
    return all;
}

}  // namespace backend
