#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace backend {

// The local backend's data in one SQLite file: projects (by package name) with their banner, support
// ids, the rewards customer support granted to them, and every request received. Safe to use from the
// server's threads at once; a hand-out runs in one write transaction, so two claims of one id never
// both get its rewards, even from two server processes on one file.
class BackendStore {
  public:
    struct Banner {
        int uid = 0;
        int percent = 0;
        std::string name;
        std::string androidUrl;
        std::string iosUrl;
        std::vector<uint8_t> image;  // PNG or JPEG file bytes
    };
    struct Reward {
        std::string type;
        int64_t value = 0;
    };
    struct Request {
        std::string time;  // UTC, ISO 8601
        std::string path;
        std::string body;
    };
    enum class Claim { Taken, UnknownProject, UnknownId, NothingPending, Failed };

    BackendStore() = default;
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Opens or creates the file and its tables.
    bool Open(const std::filesystem::path& file, std::string* error);
    void Close();

    // The project of that package, made when missing; its banner replaced when one is given.
    bool Seed(const std::string& packageName, const std::optional<Banner>& banner, std::string* error);
    std::optional<int64_t> ProjectId(const std::string& packageName);
    // The project's banner; nullopt when it has none.
    std::optional<Banner> ProjectBanner(int64_t projectId);
    // A new support id ("Player" and 24 hex digits from the system's random source), stored for the
    // project; nullopt when no random bytes or no write could be had.
    std::optional<std::string> CreateSupportId(int64_t projectId);
    // Customer support grants a reward to an id (stored for the package's project when new; an empty
    // package name means the first project).
    bool Grant(const std::string& packageName, const std::string& csName, const std::string& type,
               int64_t value, std::string* error);
    // Hands out the id's pending rewards in grant order and marks them taken, in one transaction.
    Claim TakeRewards(const std::string& packageName, const std::string& csName, std::vector<Reward>* out);
    int PendingCount(const std::string& csName);

    void Record(const std::string& path, const std::string& body);
    std::vector<Request> Requests();

  private:
    bool Exec(const char* sql, std::string* error = nullptr);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace backend
