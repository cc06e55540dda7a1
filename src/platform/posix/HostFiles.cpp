/*
 * Carries out file and folder operations with POSIX calls and answers 0 or the errno, with results
 * in reference parameters. Operations that take a Folder resolve names from its open descriptor,
 * or from the working directory when it is null. A File is a bare descriptor that the caller must
 * give to Close, while a Folder closes its own. A file opened without kMayWait stays non-blocking
 * until FinishOpen clears that mode.
 */
#include "platform/HostFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

#include "platform/HostPath.h"

namespace host {

namespace {

// An absolute name ignores the folder, as the *at calls do.
int DirOf(const Folder* in) { return in != nullptr ? static_cast<int>(in->Native()) : AT_FDCWD; }
int Fd(File file) { return static_cast<int>(file); }

Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return Kind::File;
    if (S_ISDIR(mode)) return Kind::Directory;
    // Seen only when the status was taken without following links; otherwise the link's target is
    // what gets classified.
    if (S_ISLNK(mode)) return Kind::Link;
    return Kind::Other;
}

void Fill(const struct stat& st, Status& status) {
    status.Type = KindOf(st.st_mode);
    status.Id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    status.Size = st.st_size;
    status.Links = static_cast<std::uint64_t>(st.st_nlink);
    // Drops the file type bits and keeps setuid, setgid and sticky: a mode of 0100644 gives 0644.
    status.Permissions = st.st_mode & 07777;
}

}  // namespace

Folder::~Folder() {
    if (native_ >= 0) ::close(static_cast<int>(native_));
}

int Folder::Open(const std::string& path) {
    // Reopening lets go of the earlier folder first. If the new open fails, native_ is negative
    // and the destructor closes nothing.
    if (native_ >= 0) ::close(static_cast<int>(native_));
    path_ = path;
    native_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return native_ < 0 ? errno : 0;
}

int Open(const Folder* in, const std::string& name, unsigned flags, unsigned permissions, File& file) {
    file = kNoFile;
    int how = (flags & kReadWrite) == kReadWrite ? O_RDWR : (flags & kWrite) != 0 ? O_WRONLY : O_RDONLY;
    how |= O_CLOEXEC;
    // Without O_NONBLOCK, opening a FIFO that has nobody at its other end would hang.
    if ((flags & kMayWait) == 0) how |= O_NONBLOCK;
    if ((flags & (kCreate | kNew)) != 0) how |= O_CREAT;
    // O_EXCL needs O_CREAT, which is why kNew also sets it above. A name that exists, even as a
    // dangling link, then fails with EEXIST.
    if ((flags & kNew) != 0) how |= O_EXCL;
    if ((flags & kEmpty) != 0) how |= O_TRUNC;
    if ((flags & kNoFollow) != 0) how |= O_NOFOLLOW;
    const int fd = ::openat(DirOf(in), name.c_str(), how, static_cast<mode_t>(permissions));
    if (fd < 0) return errno;
    file = fd;
    return 0;
}

// Makes later reads and writes blocking again; the second fcntl is skipped when O_NONBLOCK is
// already off.
int FinishOpen(File file) {
    const int flags = ::fcntl(Fd(file), F_GETFL);
    if (flags < 0) return errno;
    return (flags & O_NONBLOCK) == 0 || ::fcntl(Fd(file), F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

// Accepts kNoFile, which Open leaves behind on failure, so cleanup can call this unconditionally.
int Close(File file) {
    if (file == kNoFile) return 0;
    return ::close(Fd(file)) == 0 ? 0 : errno;
}

int StatusOf(File file, Status& status) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return errno;
    Fill(st, status);
    return 0;
}

int StatusOfName(const Folder* in, const std::string& name, bool follow, Status& status) {
    struct stat st {};
    if (::fstatat(DirOf(in), name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return errno;
    Fill(st, status);
    return 0;
}

int EntryIn(const std::string& dir, const std::string& part, std::string& spelt, Kind& kind) {
    struct stat st {};
    // lstat reports a link as a link, even when its target is missing.
    if (::lstat(InFolder(dir, part).c_str(), &st) != 0) return errno;
    spelt = part;
    kind = KindOf(st.st_mode);
    return 0;
}

int ListFolder(const std::string& dir, const std::function<bool(const std::string&)>& each) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return errno;
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, and
        // the callback may have changed it since the last turn.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (e == nullptr) {
            error = errno;
            break;
        }
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        // A callback that answers false ends the listing early, which still counts as success.
        if (!each(std::string(name))) break;
    }
    ::closedir(d);
    return error;
}

// Follows links in the last part of the path only; links among its folders stay as written. A name
// that does not exist, such as the target of a dangling link, is a success. Anything else that is
// not a regular file gives EISDIR, devices and pipes too.
int RealPathOf(const std::string& start, std::string& real) {
    std::string path = start;
    // Up to 40 links are followed: the turn with hops at 40 looks at what the 40th led to, and if
    // that is a link as well the answer is ELOOP.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            real = path;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            real = path;
            return S_ISREG(st.st_mode) ? 0 : EISDIR;
        }
        // One byte more than the reported length, since readlink cuts silently. For a length of 5
        // the buffer holds 6: reading 5 is complete, reading 6 means the target may have been cut.
        // Some file systems report 0, hence PATH_MAX.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) == target.size()) return ENAMETOOLONG;  // it grew meanwhile
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the folder that holds the link, not from the working
        // directory.
        path = target.starts_with('/') ? target : InFolder(FolderOf(path), target);
    }
    return ELOOP;
}

// Leaves the file's own position alone. One successful read is enough to return, so `got` may be
// less than `count`; 0 means the end of the file when `count` is not 0.
int ReadAt(File file, std::int64_t offset, char* into, std::size_t count, std::size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t r = ::pread(Fd(file), into, count, offset);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno;
        got = static_cast<std::size_t>(r);
        return 0;
    }
}

// May write less than `count`; the caller has to go on from `offset` + `wrote`.
int WriteAt(File file, std::int64_t offset, const char* bytes, std::size_t count, std::size_t& wrote) {
    wrote = 0;
    for (;;) {
        const ssize_t r = ::pwrite(Fd(file), bytes, count, offset);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno;
        wrote = static_cast<std::size_t>(r);
        return 0;
    }
}

// Reads from the file's position and moves it, so it also works on pipes, where pread fails.
int ReadOn(File file, char* into, std::size_t count, std::size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t r = ::read(Fd(file), into, count);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno;
        got = static_cast<std::size_t>(r);
        return 0;
    }
}

int LengthOf(File file, std::int64_t& length) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return errno;
    length = st.st_size;
    return 0;
}

int SyncFile(File file) { return ::fsync(Fd(file)) == 0 ? 0 : errno; }
int CutToEmpty(File file) { return ::ftruncate(Fd(file), 0) == 0 ? 0 : errno; }
int SetPermissions(File file, unsigned permissions) {
    return ::fchmod(Fd(file), static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

// flock holds per open file: two opens conflict even in one process.
int LockWithoutWaiting(File file, bool& heldElsewhere) {
    // A lock held elsewhere is not an error: the result is 0 and only this flag tells, so callers
    // must look at both.
    heldElsewhere = false;
    if (::flock(Fd(file), LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK) return errno;
    heldElsewhere = true;
    return 0;
}

int Rename(const Folder* in, const std::string& from, const std::string& to) {
    return ::renameat(DirOf(in), from.c_str(), DirOf(in), to.c_str()) == 0 ? 0 : errno;
}

// In one step where the host offers it; otherwise as a second name (a hard link), after which
// the first name goes.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These say that the kernel or file system lacks the flag. Any other error, such as EEXIST for
    // a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // link also refuses an existing `to`, so nothing is replaced here either. For a moment both
    // names exist.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// Both names must exist; there is no fallback where the file system cannot swap them in one step.
int Exchange(const Folder* in, const std::string& first, const std::string& second) {
    return ::renameat2(DirOf(in), first.c_str(), DirOf(in), second.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

int Link(const Folder* in, const std::string& from, const std::string& to) {
    return ::linkat(DirOf(in), from.c_str(), DirOf(in), to.c_str(), 0) == 0 ? 0 : errno;
}

int Remove(const Folder* in, const std::string& name) {
    return ::unlinkat(DirOf(in), name.c_str(), 0) == 0 ? 0 : errno;
}

// POSIX lets a name go while its file is open; the contents last until the last descriptor closes.
int RemoveOpen(File, const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

// Makes changes to the folder's entries durable, such as a rename; syncing the file alone need not
// do that.
int SyncFolder(const Folder& folder) { return ::fsync(static_cast<int>(folder.Native())) == 0 ? 0 : errno; }

int SyncFolderAt(const std::string& dir) {
    Folder folder;
    if (const int e = folder.Open(dir)) return e;
    return SyncFolder(folder);
}

void SetBusyWait(std::chrono::milliseconds, std::chrono::milliseconds) {}

}  // namespace host
