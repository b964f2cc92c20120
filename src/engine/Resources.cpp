#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
std::mutex gMutex;
std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> gCache;

// Each folder's files by stem (the first by name where several share one), read again whenever the
// folder's modification time moves: a lookup is then one stat, not a walk over the whole folder.
struct FolderIndex {
    std::filesystem::file_time_type written;
    std::unordered_map<std::string, std::filesystem::path> byStem;
};
std::mutex gFolderMutex;
std::unordered_map<std::string, FolderIndex> gFolders;

FolderIndex ReadFolder(const std::filesystem::path& dir, std::filesystem::file_time_type written) {
    FolderIndex index{written, {}};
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
    std::error_code ec;
    std::filesystem::path dir = full.parent_path();
    const std::string stem = full.filename().string();
    if (stem.empty() || !std::filesystem::is_directory(dir, ec)) return {};
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(dir, ec);
    if (ec) return {};
    std::lock_guard lock(gFolderMutex);
    auto it = gFolders.find(dir.string());
    if (it == gFolders.end() || it->second.written != written) {
        it = gFolders.insert_or_assign(dir.string(), ReadFolder(dir, written)).first;
    } else if (!it->second.byStem.count(stem)) {
        // A file written within the folder time's last tick: read the folder again before a miss.
        it->second = ReadFolder(dir, written);
    }
    auto file = it->second.byStem.find(stem);
    return file == it->second.byStem.end() ? std::filesystem::path() : file->second;
}

bool Resources::Exists(std::string_view path) {
    return !Locate(path).empty();
}

std::shared_ptr<const Bytes> Resources::LoadBytes(std::string_view path) {
    {
        std::lock_guard lock(gMutex);
        auto it = gCache.find(path);
        if (it != gCache.end()) return it->second;
    }
    auto file = Locate(path);
    if (file.empty()) {
        LogError("Resource not found: " + std::string(path));
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("Resource cannot be read: " + file.string());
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
        LogError("Resource cannot be read: " + file.string());
        return nullptr;
    }
    std::lock_guard lock(gMutex);
    gCache[std::string(path)] = bytes;
    return bytes;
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
    }
    std::lock_guard lock(gFolderMutex);
    gFolders.clear();
}

}  // namespace engine
