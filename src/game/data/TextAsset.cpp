#include "game/data/TextAsset.h"

#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/FileStamp.h"
#include "engine/Paths.h"

namespace {

// The bytes of each table file read before, with the stamps of what was read and of its folder: while
// neither changed, the path names the same file (a folder's stamp moves when a file is added, removed
// or renamed in it) and the file holds the same bytes, so it is not looked up nor read again, and its
// bytes stay the same object, so the tables' own memos know them at once.
struct KnownFile {
    std::filesystem::path folder;
    engine::FileStamp folderStamp;
    std::filesystem::path file;
    engine::FileStamp stamp;
    std::shared_ptr<const engine::Bytes> bytes;
};
std::mutex gKnownLock;
// By assets folder and resource path.
std::unordered_map<std::string, std::shared_ptr<const KnownFile>> gKnown;

thread_local TextAsset::FolderScope* tScope = nullptr;
thread_local TextAsset::FolderScope::Seen* tSeen = nullptr;

}  // namespace

struct TextAsset::FolderScope::Seen {
    std::unordered_map<std::string, std::optional<engine::FileStamp>> folders;
};

TextAsset::FolderScope::FolderScope() : outer_(tScope) {
    // An inner scope is part of the outer one's load.
    if (!outer_) {
        seen_ = std::make_unique<Seen>();
        tSeen = seen_.get();
    }
    tScope = this;
}

TextAsset::FolderScope::~FolderScope() {
    tScope = outer_;
    if (!outer_) tSeen = nullptr;
}

namespace {

// The folder's stamp: once per folder while a scope lives, else asked each time.
std::optional<engine::FileStamp> FolderStamp(const std::filesystem::path& folder) {
    if (!tSeen) return engine::FileStamp::Of(folder);
    auto [it, added] = tSeen->folders.try_emplace(folder.native());
    if (added) it->second = engine::FileStamp::Of(folder);
    return it->second;
}

bool StillVouched(const KnownFile& known) {
    const auto folder = FolderStamp(known.folder);
    if (!folder || !known.folderStamp.Vouches(*folder)) return false;
    const auto file = engine::FileStamp::Of(known.file);
    return file && known.stamp.Vouches(*file);
}

}  // namespace

TextAsset TextAsset::Load(std::string_view path) {
    std::string key = engine::Paths::AssetsDir().native();
    key += '\n';
    key += path;
    std::shared_ptr<const KnownFile> known;
    {
        const std::lock_guard lock(gKnownLock);
        if (auto it = gKnown.find(key); it != gKnown.end()) known = it->second;
    }
    if (known && StillVouched(*known)) return TextAsset{std::string(path), known->bytes};
    // The folder's stamp is taken before the lookup, so a file added meanwhile is seen next time.
    const std::filesystem::path folder = (engine::Paths::AssetsDir() / std::string(path)).parent_path();
    const auto folderStamp = FolderStamp(folder);
    const std::filesystem::path file = engine::Resources::Locate(path);
    auto read = folderStamp && !file.empty() ? engine::StampedBytes::Read(file) : std::nullopt;
    // A path with no readable file is loaded the usual way, which logs why.
    if (!read) return TextAsset{std::string(path), engine::Resources::LoadBytes(path)};
    // Bytes equal to the known ones stay the known object.
    std::shared_ptr<const engine::Bytes> bytes =
        known && known->bytes && *known->bytes == *read->bytes ? known->bytes : read->bytes;
    {
        const std::lock_guard lock(gKnownLock);
        gKnown.insert_or_assign(std::move(key), std::make_shared<const KnownFile>(KnownFile{
                                                    folder, *folderStamp, file, read->stamp, bytes}));
    }
    return TextAsset{std::string(path), std::move(bytes)};
}

TextAsset TextAsset::FromBytes(std::string path, engine::Bytes bytes) {
    return TextAsset{std::move(path), std::make_shared<const engine::Bytes>(std::move(bytes))};
}
