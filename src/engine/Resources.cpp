#include "engine/Resources.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/FileStamp.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
struct Entry {
    std::shared_ptr<const Bytes> bytes;
    std::filesystem::path file;
    FileStamp stamp;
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

FolderIndex ReadFolder(const std::filesystem::path& dir, const FileStamp& stamp) {
    FolderIndex index{stamp.modifiedNs, stamp.Settled(), {}};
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

namespace {

// The folder and the name of a plain path under the assets folder as text, when the path has no empty
// or "." part and the assets folder is named without a trailing slash: then they are what the path
// arithmetic gives (folder = parent of assets / path, name = its last part), made without it. false
// for any other path, which takes the path arithmetic.
bool SplitAsText(const std::string& assets, std::string_view path, std::string& dir, std::string_view& name) {
    if (assets.empty() || assets.back() == '/') return false;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == ".") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    const size_t last = path.rfind('/');
    dir = assets;
    if (last != std::string_view::npos) {
        dir += '/';
        dir.append(path.substr(0, last));
    }
    name = last == std::string_view::npos ? path : path.substr(last + 1);
    return true;
}

// The folder index asked for a name: true when a file has it, copied into `out` when one is given.
bool FindInFolder(const std::string& dir, std::string_view name, std::filesystem::path* out) {
    const auto stamp = FileStamp::Of(dir.c_str());
    if (!stamp || !stamp->directory) return false;
    const std::string stem(name);
    std::lock_guard lock(gFolderMutex);
    auto it = gFolders.find(dir);
    if (it == gFolders.end() || it->second.written != stamp->modifiedNs) {
        it = gFolders.insert_or_assign(dir, ReadFolder(dir, *stamp)).first;
    } else if (!it->second.byStem.count(stem)) {
        // A file written within the folder time's last tick: read the folder again before a miss.
        it->second = ReadFolder(dir, *stamp);
    }
    auto file = it->second.byStem.find(stem);
    if (file == it->second.byStem.end()) return false;
    if (out) *out = file->second;
    return true;
}

// Locate's work: true when the resource has a file, copied into `out` when one is given.
bool FindFile(std::string_view path, std::filesystem::path* out) {
    if (!Resources::IsPlainPath(path)) return false;
    std::string dir;
    std::string_view name;
    if (!SplitAsText(Paths::AssetsDir().native(), path, dir, name)) {
        const std::filesystem::path full = Paths::AssetsDir() / std::filesystem::path(std::string(path));
        dir = full.parent_path().string();
        const std::string filename = full.filename().string();
        if (filename.empty() || dir.empty()) return false;
        return FindInFolder(dir, filename, out);
    }
    return FindInFolder(dir, name, out);
}

}  // namespace

std::filesystem::path Resources::Locate(std::string_view path) {
    std::filesystem::path file;
    FindFile(path, &file);
    return file;
}

bool Resources::Exists(std::string_view path) {
    return FindFile(path, nullptr);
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
    const auto stamp = FileStamp::Of(file);
    if (previous.bytes && stamp && previous.settled && previous.file == file &&
        previous.stamp.SameFile(*stamp)) {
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
    gCache[std::string(path)] = {out, file, stamp.value_or(FileStamp{}), stamp && stamp->Settled(),
                                 generation};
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
