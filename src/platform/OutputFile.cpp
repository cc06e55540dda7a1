#include "platform/OutputFile.h"

#include "platform/HostPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace {

int SyncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int e = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return e;
}

// Puts `temp` under `path` unless that name exists: in one step where the host offers it,
// otherwise as a second name (a hard link), after which the temporary name goes.
int NameWithoutReplacing(const std::string& temp, const std::string& path) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    if (::link(temp.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

int OutputFile::Create() {
    const std::string folder = FolderOf(path_), leaf = LeafOf(path_);
    if (leaf.empty() || leaf == "." || leaf == "..") return EISDIR;
    std::random_device seed;
    std::mt19937 pick(seed());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = (folder == "/" ? "/" : folder + "/") + "." + leaf + ".";
        for (int k = 0; k < 6; ++k) name += kLetters[pick() % (sizeof kLetters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int OutputFile::Write(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int OutputFile::Commit(bool replace, bool durable) {
    if (fd_ < 0) return EBADF;
    int e = 0;
    if (replace) {
        // A plain file that is replaced hands its permissions on to the new one.
        struct stat old {};
        if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd_, old.st_mode & 0777) != 0) e = errno;
    }
    if (e == 0 && durable && ::fsync(fd_) != 0) e = errno;
    if (::close(fd_) != 0 && e == 0) e = errno;
    fd_ = -1;
    if (e == 0) {
        if (replace) e = ::rename(temp_.c_str(), path_.c_str()) == 0 ? 0 : errno;
        else e = NameWithoutReplacing(temp_, path_);
    }
    if (e != 0) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return e;
    }
    temp_.clear();
    return durable ? SyncFolder(FolderOf(path_)) : 0;
}
