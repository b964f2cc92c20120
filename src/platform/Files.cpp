/*
 * Reads, replaces, extends and removes files in the data folder. The methods that take a name turn
 * it into a path with DataPath first and stop when that comes back empty; Read and WriteAtomic
 * then hand over to the path versions, which do no such check of their own.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace platform {

std::filesystem::path Files::DataPath(std::string_view name) {
    if (!engine::Resources::IsPlainPath(name)) return {};
    return engine::Paths::DataDir() / std::filesystem::path(std::string(name));
}

bool Files::Exists(std::string_view name) {
    auto p = DataPath(name);
    std::error_code ec;
    // With the error_code form a failed lookup answers false instead of throwing; a folder of that
    // name is false too.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::optional<std::string> Files::Read(std::string_view name) {
    auto p = DataPath(name);
    if (p.empty()) {
        engine::LogError("refused data file name: " + std::string(name));
        return std::nullopt;
    }
    return ReadPath(p);
}

bool Files::WriteAtomic(std::string_view name, std::string_view data) {
    auto p = DataPath(name);
    if (p.empty()) {
        engine::LogError("refused data file name: " + std::string(name));
        return false;
    }
    return WriteAtomicPath(p, data);
}

bool Files::Remove(std::string_view name) {
    auto p = DataPath(name);
    std::error_code ec;
    // Also false when there was nothing to remove.
    return !p.empty() && std::filesystem::remove(p, ec);
}

bool Files::Append(std::string_view name, std::string_view data) {
    auto p = DataPath(name);
    if (p.empty()) {
        engine::LogError("refused data file name: " + std::string(name));
        return false;
    }
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // is logged.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // O_APPEND puts each write at the end of the file as it is at that moment, even if another
    // writer has made it longer.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t done = 0;
    // write may take less than it was given: of 100 bytes with 60 taken, the next round offers the
    // 40 from offset 60. Empty data skips the loop and leaves just the created file.
    while (ok && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    if (!ok) engine::LogError("cannot append to " + p.string() + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return ok;
}

std::optional<std::string> Files::ReadPath(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt; only a file that cannot be opened gives
    // nullopt.
    return ss.str();
}

bool Files::WriteAtomicPath(const std::filesystem::path& path, std::string_view data) {
    auto fail = [&](const std::string& what) {
        engine::LogError("cannot write " + path.string() + ": " + what + ": " + std::strerror(errno));
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Beside the target, so that the rename stays within one file system, where it swaps the file
    // in one step.
    const std::string tmp = path.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on incomplete data.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync");
    }
    // Some file systems report a write error only at close, so it is checked while the old file is
    // still in place.
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("close");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("rename");
    }
    // The new name lasts a power cut only once the folder itself is on disk.
    const std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace platform
