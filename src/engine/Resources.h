#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// Resources by path without extension ("Table/Message_Kor") under the assets folder. A path names the
// one file that is the path plus an extension. Loaded files are cached; a missing one logs an error
// and yields an empty result.
//
// Recheck (an unload between scenes) has every cached file checked on its next load: one whose file
// was changed, replaced or removed since is read again (or missing, logged), one proven unchanged (its
// stat the same, and it was last changed well before it was read) keeps its bytes, the same shared
// bytes, so what was made from them can tell it is still current. ClearCache forgets everything.
class Resources {
  public:
    // The file for a resource path, or empty when there is none (or the path is not a plain relative
    // path: absolute, with "..", or with a backslash).
    static std::filesystem::path Locate(std::string_view path);
    static bool Exists(std::string_view path);
    // nullptr (logged) when missing.
    static std::shared_ptr<const Bytes> LoadBytes(std::string_view path);
    // LoadBytes without logging: nullptr when missing or unreadable.
    static std::shared_ptr<const Bytes> CurrentBytes(std::string_view path);
    static std::string LoadText(std::string_view path);
    // Resource paths (without extension) of the files directly inside a folder, sorted.
    static std::vector<std::string> List(std::string_view folder);
    static bool IsPlainPath(std::string_view path);
    static void ClearCache();
    // Every cached file is checked against its file on its next load.
    static void Recheck();
    // Moves with every Recheck and ClearCache: what was checked in this generation needs no check.
    static uint64_t Generation();

  private:
    static std::shared_ptr<const Bytes> Load(std::string_view path, bool log);
};

}  // namespace engine
