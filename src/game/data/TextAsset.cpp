#include "game/data/TextAsset.h"

#include <mutex>
#include <unordered_map>

#include "engine/Paths.h"
#include "platform/FileStamp.h"

namespace {

// The bytes of each table file read before, with the stamps of what was read and of its folder: while
// neither changed, the path names the same file (a folder's stamp moves when a file is added, removed
// or renamed in it) and the file holds the same bytes, so it is not looked up nor read again, and its
// bytes stay the same object, so the tables' own memos know them at once.
struct KnownFile {
    std::filesystem::path folder;
    platform::FileStamp folderStamp;
    std::filesystem::path file;
    platform::FileStamp stamp;
    std::shared_ptr<const engine::Bytes> bytes;
};
std::mutex gKnownLock;
// By assets folder and resource path.
std::unordered_map<std::string, std::shared_ptr<const KnownFile>> gKnown;

bool StillVouched(const KnownFile& known) {
    const auto folder = platform::FileStamp::Of(known.folder);
    if (!folder || !known.folderStamp.Vouches(*folder)) return false;
    const auto file = platform::FileStamp::Of(known.file);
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
    const auto folderStamp = platform::FileStamp::Of(folder);
    const std::filesystem::path file = engine::Resources::Locate(path);
    auto read = folderStamp && !file.empty() ? platform::StampedBytes::Read(file) : std::nullopt;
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
