/*
 * Gives each texture path a small integer id, keeps encoded bytes put under a name, and orders the
 * items of a draw list. The id tables are shared by the whole process and guarded by gIdMutex; an
 * id is an index into gPaths, which only grows.
 */
#include "platform/draw/DrawList.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {
std::mutex gIdMutex;
std::unordered_map<std::string, TextureId> gIds;
std::vector<std::string> gPaths;
std::unordered_map<TextureId, std::pair<std::shared_ptr<const std::vector<uint8_t>>, int>> gBytes;
const std::string kEmpty;
}  // namespace

TextureId TextureIds::Get(const std::string& path) {
    if (path.empty()) return kNoTexture;
    std::lock_guard lock(gIdMutex);
    // The new id is the list's current size: the first path gets 0, the next 1. For a known path
    // emplace changes nothing and the old id returns.
    auto [it, added] = gIds.emplace(path, static_cast<TextureId>(gPaths.size()));
    if (added) gPaths.push_back(path);
    return it->second;
}

const std::string& TextureIds::Path(TextureId id) {
    std::lock_guard lock(gIdMutex);
    if (id < 0 || static_cast<size_t>(id) >= gPaths.size()) return kEmpty;
    return gPaths[static_cast<size_t>(id)];
}

TextureId TextureIds::Put(const std::string& name, std::vector<uint8_t> encoded) {
    // Get takes and releases the mutex itself; locking before this call would deadlock.
    const TextureId id = Get(name);
    if (id == kNoTexture) return id;
    std::lock_guard lock(gIdMutex);
    auto& slot = gBytes[id];
    slot.first = std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
    // The count starts at 0, so the first Put makes version 1. Holders of the old bytes keep them.
    ++slot.second;
    return id;
}

std::shared_ptr<const std::vector<uint8_t>> TextureIds::Bytes(TextureId id) {
    std::lock_guard lock(gIdMutex);
    auto it = gBytes.find(id);
    return it == gBytes.end() ? nullptr : it->second.first;
}

int TextureIds::Version(TextureId id) {
    std::lock_guard lock(gIdMutex);
    auto it = gBytes.find(id);
    return it == gBytes.end() ? 0 : it->second.second;
}

DrawItem& DrawList::Add(DrawItem item) {
    // Zero means unset: the third item added gets order 2.
    if (item.order == 0) item.order = static_cast<int>(items_.size());
    items_.push_back(std::move(item));
    return items_.back();
}

void DrawList::Sort() {
    // Stable, so items equal in all three fields keep their sequence.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
}

std::string PlainText(const DrawItem& item) {
    std::string s;
    for (const auto& r : item.runs) s += r.text;
    return s;
}

}  // namespace platform
