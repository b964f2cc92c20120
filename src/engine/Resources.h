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
class Resources {
  public:
    // The file for a resource path, or empty when there is none (or the path is not a plain relative
    // path: absolute, with "..", or with a backslash).
    static std::filesystem::path Locate(std::string_view path);
    static bool Exists(std::string_view path);
    // nullptr (logged) when missing.
    static std::shared_ptr<const Bytes> LoadBytes(std::string_view path);
    static std::string LoadText(std::string_view path);
    // Resource paths (without extension) of the files directly inside a folder, sorted.
    static std::vector<std::string> List(std::string_view folder);
    static bool IsPlainPath(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
