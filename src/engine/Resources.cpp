#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
std::mutex gMutex;
std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> gCache;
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
    std::filesystem::path found;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        const auto& p = entry.path();
        if (p.stem().string() == stem && p.has_extension()) {
            if (found.empty() || p < found) found = p;
        }
    }
    return found;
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
    std::lock_guard lock(gMutex);
    gCache.clear();
}

}  // namespace engine
