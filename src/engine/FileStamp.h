#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Resources.h"

namespace engine {

// A file's identity as the file system tells it (device, inode, size, modification and change times),
// and when it was taken. Data parsed from a file is kept process-wide under its stamp: a later stamp
// equal to one whose file had not been touched for a while before it was taken (Settled) means the
// file was not written since, for any write moves the change time to the moment of writing.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    int64_t takenNs = 0;
    bool directory = false;

    bool SameFile(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
               changedNs == o.changedNs;
    }
    // The file was last touched well before the stamp was taken (the clocks of file times are coarse).
    bool Settled() const;
    // A later stamp of the same file vouches that it is unchanged since this one.
    bool Vouches(const FileStamp& now) const { return Settled() && SameFile(now); }

    // The stamp of the file (or folder) at a path; nullopt when it cannot be read.
    static std::optional<FileStamp> Of(const std::filesystem::path& file);
    static std::optional<FileStamp> Of(const char* file);
};

// A resource's file read in one go with the stamp of the very file read. nullopt when the resource has
// no file or it cannot be read: the caller then loads it the usual way, which logs why.
struct StampedBytes {
    std::filesystem::path file;
    FileStamp stamp;
    std::shared_ptr<const Bytes> bytes;

    static std::optional<StampedBytes> Read(const std::filesystem::path& file);
};

}  // namespace engine
