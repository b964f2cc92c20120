#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Files in the player's data folder. Names given by data are resolved inside that folder only.
class Files {
public:
    // The full path for a name relative to the data folder; empty when the name would leave it
    // (absolute, "..", backslash) or is empty.
    static std::filesystem::path DataPath(std::string_view name);
    static bool Exists(std::string_view name);
    static std::optional<std::string> Read(std::string_view name);
    // Writes to a temp file beside the target, flushes it to disk and renames it over the target.
    // false (logged) on any failure; the old file is then untouched.
    static bool WriteAtomic(std::string_view name, std::string_view data);
    static bool Remove(std::string_view name);
    // Appends to the file (created when missing) in one write, so whole lines never interleave.
    // false (logged) on any failure.
    static bool Append(std::string_view name, std::string_view data);

    // The same on absolute paths.
    static std::optional<std::string> ReadPath(const std::filesystem::path& path);
    static bool WriteAtomicPath(const std::filesystem::path& path, std::string_view data);
};

}  // namespace platform
