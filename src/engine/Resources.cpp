#include "engine/Resources.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
// What a file's stat tells of its contents: another file in its place, or a change, moves one of these.
struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtime = 0;  // ns
    int64_t ctime = 0;
    bool operator==(const Stamp&) const = default;
};

int64_t Ns(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return Ns(t);
}

bool StampOf(const std::filesystem::path& file, Stamp& out, bool* isDir = nullptr) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    out = {st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
    if (isDir) *isDir = S_ISDIR(st.st_mode);
    return true;
}

// File times are coarse (a clock tick or more): a file last changed this long before it was looked at
// moves its stamp with any later change, while one changed just before may change again unseen.
constexpr int64_t kSettleNs = 2'000'000'000;

bool Settled(const Stamp& s, int64_t lookedAt) {
    return s.mtime < lookedAt - kSettleNs && s.ctime < lookedAt - kSettleNs;
}

struct Entry {
    std::shared_ptr<const Bytes> bytes;
    std::filesystem::path file;
    Stamp stamp;
    bool settled = false;  // its stamp moves with any change after it was read
    uint64_t checked = 0;  // the generation it was read or proven unchanged in
};
std::mutex gMutex;
std::map<std::string, Entry, std::less<>> gCache;
std::atomic<uint64_t> gGeneration{1};

// Each folder's files by stem (the first by name where several share one), read again whenever the
// folder's modification time moves: a lookup is then one stat, not a walk over the whole folder.
struct FolderIndex {
    int64_t written = 0;   // the folder's modification time when read
    bool settled = false;  // that time moves with any later change
    std::unordered_map<std::string, std::filesystem::path> byStem;
};
std::mutex gFolderMutex;
std::unordered_map<std::string, FolderIndex> gFolders;

FolderIndex ReadFolder(const std::filesystem::path& dir, const Stamp& stamp, int64_t lookedAt) {
    FolderIndex index{stamp.mtime, Settled(stamp, lookedAt), {}};
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        const auto& p = entry.path();
        if (!p.has_extension()) continue;
        auto [it, added] = index.byStem.try_emplace(p.stem().string(), p);
        if (!added && p < it->second) it->second = p;
    }
    return index;
}
}  // namespace

bool Resources::IsPlainPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path Resources::Locate(std::string_view path) {
    if (!IsPlainPath(path)) return {};
    std::filesystem::path full = Paths::AssetsDir() / std::filesystem::path(std::string(path));
    std::filesystem::path dir = full.parent_path();
    const std::string stem = full.filename().string();
    if (stem.empty() || dir.empty()) return {};
    const int64_t lookedAt = NowNs();
    Stamp stamp;
    bool isDir = false;
    if (!StampOf(dir, stamp, &isDir) || !isDir) return {};
    std::lock_guard lock(gFolderMutex);
    auto it = gFolders.find(dir.string());
    if (it == gFolders.end() || it->second.written != stamp.mtime) {
        it = gFolders.insert_or_assign(dir.string(), ReadFolder(dir, stamp, lookedAt)).first;
    } else if (!it->second.byStem.count(stem)) {
        // A file written within the folder time's last tick: read the folder again before a miss.
        it->second = ReadFolder(dir, stamp, lookedAt);
    }
    auto file = it->second.byStem.find(stem);
    return file == it->second.byStem.end() ? std::filesystem::path() : file->second;
}

bool Resources::Exists(std::string_view path) {
    return !Locate(path).empty();
}

std::shared_ptr<const Bytes> Resources::LoadBytes(std::string_view path) {
    return Load(path, true);
}

std::shared_ptr<const Bytes> Resources::CurrentBytes(std::string_view path) {
    return Load(path, false);
}

std::shared_ptr<const Bytes> Resources::Load(std::string_view path, bool log) {
    const uint64_t generation = gGeneration.load();
    Entry previous;
    {
        std::lock_guard lock(gMutex);
        auto it = gCache.find(path);
        if (it != gCache.end()) {
            if (it->second.checked == generation) return it->second.bytes;
            previous = it->second;
        }
    }
    auto forget = [&] {
        std::lock_guard lock(gMutex);
        if (auto it = gCache.find(path); it != gCache.end() && it->second.bytes == previous.bytes)
            gCache.erase(it);
    };
    auto file = Locate(path);
    if (file.empty()) {
        if (log) LogError("Resource not found: " + std::string(path));
        forget();
        return nullptr;
    }
    const int64_t lookedAt = NowNs();
    Stamp stamp;
    const bool stamped = StampOf(file, stamp);
    if (previous.bytes && stamped && previous.settled && previous.file == file && previous.stamp == stamp) {
        std::lock_guard lock(gMutex);
        if (auto it = gCache.find(path); it != gCache.end() && it->second.bytes == previous.bytes)
            it->second.checked = generation;
        return previous.bytes;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (log) LogError("Resource cannot be read: " + file.string());
        forget();
        return nullptr;
    }
    // Read in one go: the file's size first (a character at a time costs most of a start-up).
    auto bytes = std::make_shared<Bytes>();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes->resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
        bytes->resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    if (in.bad()) {
        if (log) LogError("Resource cannot be read: " + file.string());
        forget();
        return nullptr;
    }
    // The same contents keep their identity, so what was made from them stays current.
    std::shared_ptr<const Bytes> out = previous.bytes && *previous.bytes == *bytes ? previous.bytes : bytes;
    std::lock_guard lock(gMutex);
    gCache[std::string(path)] = {out, file, stamp, stamped && Settled(stamp, lookedAt), generation};
    return out;
}

std::string Resources::LoadText(std::string_view path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    std::string f(folder);
    while (!f.empty() && f.back() == '/') f.pop_back();
    if (!f.empty() && !IsPlainPath(f)) return out;
    std::error_code ec;
    auto dir = f.empty() ? Paths::AssetsDir() : Paths::AssetsDir() / f;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        out.push_back((f.empty() ? "" : f + "/") + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Resources::ClearCache() {
    {
        std::lock_guard lock(gMutex);
        gCache.clear();
        ++gGeneration;
    }
    std::lock_guard lock(gFolderMutex);
    gFolders.clear();
}

void Resources::Recheck() {
    ++gGeneration;
    // A folder read within its time's last ticks may have changed since without its time moving.
    std::lock_guard lock(gFolderMutex);
    std::erase_if(gFolders, [](const auto& f) { return !f.second.settled; });
}

uint64_t Resources::Generation() {
    return gGeneration.load();
}

}  // namespace engine
