#include "engine/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace engine {

namespace {

// File times are coarse (a clock tick or more): a file last changed this long before it was looked at
// moves its stamp with any later change, while one changed just before may change again unseen.
constexpr int64_t kSettleNs = 2'000'000'000;

int64_t Ns(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return Ns(t);
}

FileStamp StampOf(const struct stat& st, int64_t taken) {
    FileStamp s;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<int64_t>(st.st_size);
    s.modifiedNs = Ns(st.st_mtim);
    s.changedNs = Ns(st.st_ctim);
    s.takenNs = taken;
    s.directory = S_ISDIR(st.st_mode);
    return s;
}

}  // namespace

bool FileStamp::Settled() const {
    return changedNs < takenNs - kSettleNs && modifiedNs < takenNs - kSettleNs;
}

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& file) {
    return Of(file.c_str());
}

std::optional<FileStamp> FileStamp::Of(const char* file) {
    const int64_t taken = NowNs();
    struct stat st {};
    if (::stat(file, &st) != 0) return std::nullopt;
    return StampOf(st, taken);
}

std::optional<StampedBytes> StampedBytes::Read(const std::filesystem::path& file) {
    const int64_t taken = NowNs();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<StampedBytes> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        auto bytes = std::make_shared<Bytes>(static_cast<size_t>(st.st_size));
        size_t got = 0;
        bool ok = true;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        // A file that shrank while read gives what it held; one that grew is read again later (its
        // stamp no longer matches).
        if (ok) {
            bytes->resize(got);
            out = StampedBytes{file, StampOf(st, taken), std::move(bytes)};
        }
    }
    ::close(fd);
    return out;
}

}  // namespace engine
