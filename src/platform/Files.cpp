#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/DosName.h"
#include "platform/FileLookup.h"
#include "platform/HostPath.h"

namespace {

// Host errors as DOS error numbers: the one place where they are decided. A missing directory
// on the way reaches this table as ENOTDIR (FileLookup), so that ENOENT means the file itself.
// Any errno not listed is a path/file access error.
struct ErrorMapping {
    int HostErrno;
    int DosError;
};
constexpr ErrorMapping kDosErrors[] = {
    {ENOENT, 53},                                  // file not found
    {ENOTDIR, 76},                                 // path not found
    {ENOSPC, 61},    {EDQUOT, 61}, {EFBIG, 61},    // disk full; a short write counts as ENOSPC
    {ENOMEDIUM, 71}, {ENXIO, 71},  {ENODEV, 71},   // drive not ready
    {EACCES, 70},    {EPERM, 70},  {EROFS, 70},    // permission denied
    {EIO, 57},                                     // device I/O error
    {ENAMETOOLONG, 64}, {EINVAL, 64},              // bad file name
    {EMFILE, 67},    {ENFILE, 67},                 // too many files
    {EISDIR, 75},    {ELOOP, 75},  {EEXIST, 75},   // path/file access error
};
constexpr int kOtherDosError = 75;

int DosError(int hostErrno) {
    for (const ErrorMapping& m : kDosErrors)
        if (m.HostErrno == hostErrno) return m.DosError;
    return kOtherDosError;
}

// Host errors of RENAME_EXCHANGE that mean "this filesystem cannot swap names".
bool ExchangeNotOffered(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP; }

// Swaps two names in one step, unless `fault` (from the fault hook) says otherwise. Returns 0
// or the errno; a host that cannot swap names sets `notOffered` and counts as done.
int ExchangeNames(int fault, int firstDir, const char* first, int secondDir, const char* second, bool& notOffered) {
    int e = fault;
    if (e == 0 && ::renameat2(firstDir, first, secondDir, second, RENAME_EXCHANGE) != 0) e = errno;
    if (!ExchangeNotOffered(e)) return e;
    notOffered = true;
    return 0;
}

// Host errors of link(2) that mean "this file cannot have a second name here": a filesystem
// without hard links (FAT: EPERM), a file of another owner where links are protected (Linux's
// fs.protected_hardlinks: EPERM), a file with as many names as it can have.
bool NoHardLinks(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS || e == EMLINK || e == EXDEV; }

// A name that stands for something other than a plain file (a directory, a pipe, a device, a
// socket) is refused with this: a path/file access error.
constexpr int kNotAPlainFile = EISDIR;


// What a name is, as it was looked up before it is opened: 0 for a plain file or nothing (the
// open then tells), otherwise the errno that refuses it. `followLinks` for an open that follows
// them.
int PlainOrMissing(const HostName& t, bool followLinks) {
    if (!t.Exists) return 0;
    unsigned type = t.Type;
    if (followLinks && S_ISLNK(type)) {
        struct stat st {};
        if (::stat(t.Path.c_str(), &st) != 0) return 0;
        type = st.st_mode & S_IFMT;
    }
    if (type == 0 || S_ISREG(type)) return 0;
    return S_ISLNK(type) ? ELOOP : kNotAPlainFile;
}

// open(2) of `path` (from `dirFd`, or AT_FDCWD) with `flags`, for a plain file only and without
// ever waiting: the open itself is made with O_NONBLOCK (a pipe without a writer would hold a
// blocking open up for good), which is cleared once the file is known to be plain. With O_CREAT
// the file is first made new, unless it `exists` as far as is known, so that `created` tells
// whether this call made it; a file made here and then refused is removed again. Returns 0 with
// `fd` open and `st` its status, or the errno.
int OpenPlain(int dirFd, const std::string& path, int flags, mode_t mode, bool exists, int& fd, bool& created,
              struct stat& st) {
    created = false;
    fd = -1;
    flags |= O_CLOEXEC | O_NONBLOCK;
    if ((flags & O_CREAT) != 0 && (!exists || (flags & O_EXCL) != 0)) {
        fd = ::openat(dirFd, path.c_str(), flags | O_EXCL, mode);
        if (fd >= 0) created = true;
        else if (errno != EEXIST || (flags & O_EXCL) != 0) return errno;
    }
    // The file is there (or went since, and is then made by this open, unknown to `created`).
    if (fd < 0) fd = ::openat(dirFd, path.c_str(), flags, mode);
    if (fd < 0) return errno;
    const auto refuse = [&](int e) {
        ::close(fd);
        fd = -1;
        if (created) ::unlinkat(dirFd, path.c_str(), 0);
        created = false;
        return e;
    };
    if (::fstat(fd, &st) != 0) return refuse(errno);
    if (!S_ISREG(st.st_mode)) return refuse(kNotAPlainFile);
    // F_SETFL takes only the status flags of what it is given (Linux): the others are let be.
    if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(errno);
    return 0;
}

// The file that `path` leads to through symbolic links (relative ones from the folder of the
// link), into `real`: `path` itself when it is no link. A name that leads nowhere gives the
// path of the file it would make. Returns 0, ELOOP for a circle of links, or another errno.
int FollowLinks(std::string path, std::string& real) {
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            real = path;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            real = path;
            return S_ISREG(st.st_mode) ? 0 : kNotAPlainFile;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) == target.size()) return ENAMETOOLONG;  // it grew meanwhile
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : InFolder(FolderOf(path), target);
    }
    return ELOOP;
}

}  // namespace

// A file being replaced (CreateReplacement): its folder, held open so that every name is
// changed in that folder even if the folder itself is renamed meanwhile, and the names in it.
struct Files::Replacement {
    int DirFd = -1;
    std::string Dir;       // the folder's host path, for the fault hook
    std::string Target;    // the file replaced
    std::string Backup;    // where the previous file goes
    std::string Fresh;     // the new file
    std::string Previous;  // a second name of the previous file, on its way to Backup
    std::string Kept;      // a second name of the old backup, while it can still be wanted back

    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (DirFd >= 0) ::close(DirFd);
    }

    std::string PathOf(const std::string& leaf) const { return InFolder(Dir, leaf); }
    bool Has(const std::string& leaf) const {
        struct stat st {};
        return ::fstatat(DirFd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
    bool IsDirectory(const std::string& leaf) const {
        struct stat st {};
        return ::fstatat(DirFd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    // The quiet steps: a leftover removed, a name put back; neither hook nor trap.
    void Drop(const std::string& leaf) const { ::unlinkat(DirFd, leaf.c_str(), 0); }
    void Move(const std::string& from, const std::string& to) const { ::renameat(DirFd, from.c_str(), DirFd, to.c_str()); }
};

struct Files::Handle {
    int Fd = -1;
    std::string HostPath;
    bool CanRead = false;
    bool CanWrite = false;
    std::int64_t Next = 0;  // the sequential position, as a 0-based offset

    // The file's bytes from ReadAt, as the host had them when read; never holds a byte that a
    // later write on this handle changed (such a write empties it).
    std::unique_ptr<char[]> ReadBuf;
    std::int64_t ReadAt = 0;
    std::size_t ReadLen = 0;

    // One run of bytes not yet written, from PendingAt.
    std::string Pending;
    std::int64_t PendingAt = 0;

    bool Created = false;                // made by the call that opened it
    std::unique_ptr<Replacement> Repl;   // for the new file of a replacement
};

Files::Files() = default;

Files::~Files() {
    for (auto& h : handles_) {
        if (!h) continue;
        if (h->Repl) {  // a replacement never put in place
            ::close(h->Fd);
            h->Repl->Drop(h->Repl->Fresh);
            continue;
        }
        std::size_t done = 0;
        while (done < h->Pending.size()) {
            const ssize_t r = ::pwrite(h->Fd, h->Pending.data() + done, h->Pending.size() - done,
                                       h->PendingAt + static_cast<std::int64_t>(done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            done += static_cast<std::size_t>(r);
        }
        ::close(h->Fd);
    }
}

void Files::SetDriveRoot(std::string hostDir) { root_ = std::move(hostDir); }
void Files::SetBaseDir(std::string hostDir) { base_ = std::move(hostDir); }
void Files::SetTrap(DiskTrap trap) { trap_ = std::move(trap); }
void Files::SetFaultHook(FaultHook hook) { hook_ = std::move(hook); }

void Files::Report(int dosError) const {
    if (trap_) trap_(dosError);
}

// Runs `op` (which returns 0 or an errno) until it succeeds or the trap says Resume.
template <class Op>
bool Files::Attempt(Op op) {
    for (;;) {
        const int e = op();
        if (e == 0) return true;
        lastFailure_ = DosError(e);
        if (!trap_ || trap_(DosError(e)) == TrapAnswer::Resume) return false;
    }
}

int Files::Hook(FileOp op, const std::string& hostPath) const { return hook_ ? hook_(op, hostPath) : 0; }

int Files::Resolve(std::string_view name, HostName& out) const {
    const DosName parts = SplitDosName(name);
    if (parts.Leaf.empty()) return EINVAL;
    return ResolveOnHost(root_, base_, parts, out);
}

// --- opening -------------------------------------------------------------------------------

int Files::OpenWith(std::string_view name, int flags, bool mustExist, unsigned mode) {
    int fd = -1;
    bool created = false;
    std::string path;
    const bool opened = Attempt([&] {
        HostName t;
        if (const int e = Resolve(name, t)) return e;
        if (mustExist && !t.Exists) return ENOENT;
        if (const int e = Hook(FileOp::Open, t.Path)) return e;
        if (const int e = PlainOrMissing(t, (flags & O_NOFOLLOW) == 0)) return e;
        struct stat st {};
        if (const int e = OpenPlain(AT_FDCWD, t.Path, flags, static_cast<mode_t>(mode), t.Exists, fd, created, st)) return e;
        path = t.Path;
        return 0;
    });
    if (!opened) return 0;
    return Adopt(fd, std::move(path), flags, created);
}

// Gives an open host file its handle, the lowest free one.
int Files::Adopt(int fd, std::string hostPath, int flags, bool created) {
    auto h = std::make_unique<Handle>();
    h->Fd = fd;
    h->HostPath = std::move(hostPath);
    h->CanRead = (flags & O_ACCMODE) != O_WRONLY;
    h->CanWrite = (flags & O_ACCMODE) != O_RDONLY;
    h->Created = created;
    auto free = std::find(handles_.begin(), handles_.end(), nullptr);
    if (free == handles_.end()) free = handles_.insert(handles_.end(), nullptr);
    *free = std::move(h);
    return static_cast<int>(free - handles_.begin()) + 1;
}

int Files::OpenRead(std::string_view name) { return OpenWith(name, O_RDONLY, true); }
int Files::OpenBinary(std::string_view name) { return OpenWith(name, O_RDWR | O_CREAT, false); }
int Files::CreateEmpty(std::string_view name) {
    return OpenWith(name, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, false);
}
int Files::CreateText(std::string_view name) {
    return OpenWith(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, false);
}

int Files::CreatePrivate(std::string_view name) {
    const int handle = OpenWith(name, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, false, 0600);
    // An existing file keeps the mode it had: it is made private here.
    if (Handle* h = Find(handle); h != nullptr) ::fchmod(h->Fd, 0600);
    return handle;
}

int Files::OpenExisting(std::string_view name) { return OpenWith(name, O_RDWR | O_NOFOLLOW, true); }

int Files::CreateEmptyLocked(std::string_view name, bool& heldElsewhere, FileMode mode) {
    return LockedOpen(name, heldElsewhere, mode, true);
}
int Files::OpenLocked(std::string_view name, bool& heldElsewhere, FileMode mode) {
    return LockedOpen(name, heldElsewhere, mode, false);
}

int Files::LockedOpen(std::string_view name, bool& heldElsewhere, FileMode mode, bool empty) {
    heldElsewhere = false;
    constexpr int flags = O_RDWR | O_CREAT | O_NOFOLLOW;
    const mode_t permissions = mode == FileMode::OwnerOnly ? 0600 : 0666;
    int fd = -1;
    bool created = false;
    std::string path;
    const bool opened = Attempt([&] {
        // The program that held the lock may have deleted or replaced the file between our open
        // and our lock; then the lock is on a file without that name and is taken again.
        for (int attempt = 0; attempt < 16; ++attempt) {
            HostName t;
            if (const int e = Resolve(name, t)) return e;
            if (const int e = Hook(FileOp::Open, t.Path)) return e;
            // A device or a pipe is no such file.
            if (const int e = PlainOrMissing(t, false)) return e;
            struct stat opened {};
            if (const int e = OpenPlain(AT_FDCWD, t.Path, flags, permissions, t.Exists, fd, created, opened)) return e;
            // Gives up this open; a file it made goes again, while the name is still its own.
            const auto fail = [&](int e) {
                struct stat named {}, ours {};
                if (created && ::fstat(fd, &ours) == 0 && ::lstat(t.Path.c_str(), &named) == 0 &&
                    named.st_dev == ours.st_dev && named.st_ino == ours.st_ino)
                    ::unlink(t.Path.c_str());
                ::close(fd);
                fd = -1;
                created = false;
                return e;
            };
            // Nor is a second name of another file.
            if (opened.st_nlink > 1) return fail(kNotAPlainFile);
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if (errno != EWOULDBLOCK) return fail(errno);
                // Another program's now, even if this call made it.
                ::close(fd);
                fd = -1;
                heldElsewhere = true;
                return 0;
            }
            struct stat named {};
            if (::lstat(t.Path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
                named.st_ino != opened.st_ino) {
                ::close(fd);
                fd = -1;
                continue;
            }
            if (mode == FileMode::OwnerOnly && (opened.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)
                return fail(errno);
            // Only a file with content is emptied: truncating marks the file on some filesystems
            // (ext4) as one being replaced, whose every later close then waits for its data to be
            // written out.
            if (empty && named.st_size > 0 && ::ftruncate(fd, 0) != 0) return fail(errno);
            path = t.Path;
            return 0;
        }
        return EBUSY;
    });
    if (!opened || heldElsewhere) return 0;
    return Adopt(fd, std::move(path), flags, created);
}

bool Files::WasCreated(int handle) const {
    if (handle < 1 || static_cast<std::size_t>(handle) > handles_.size()) return false;
    const Handle* h = handles_[static_cast<std::size_t>(handle) - 1].get();
    return h != nullptr && h->Created;
}

bool Files::Exists(std::string_view name) {
    HostName t;
    return Resolve(name, t) == 0 && t.Exists;
}

Files::Handle* Files::Find(int handle) {
    if (handle < 1 || static_cast<std::size_t>(handle) > handles_.size()) return nullptr;
    return handles_[static_cast<std::size_t>(handle) - 1].get();
}

// The open handle, if it allows `need` at `position`; otherwise the failure goes to the trap.
Files::Handle* Files::Usable(int handle, Need need, std::int64_t position) {
    Handle* h = nullptr;
    Attempt([&] {
        h = Find(handle);
        if (h == nullptr || (need == Need::Reading && !h->CanRead) || (need == Need::Writing && !h->CanWrite)) {
            h = nullptr;
            return EBADF;
        }
        if (position < 1) {
            h = nullptr;
            return EINVAL;
        }
        return 0;
    });
    return h;
}

// --- writing -------------------------------------------------------------------------------

// Writes `bytes` at `offset`; a short write counts as a full disk, and Retry goes on with the
// bytes not yet written.
bool Files::WriteThrough(Handle& h, std::int64_t offset, std::string_view bytes) {
    std::size_t done = 0;
    return Attempt([&] {
        while (done < bytes.size()) {
            const std::size_t want = bytes.size() - done;
            std::size_t allowed = want;
            const int fault = Hook(FileOp::Write, h.HostPath);
            if (fault == kShortWrite) allowed = want / 2;
            else if (fault != 0) return fault;
            const ssize_t r = allowed == 0 ? 0 : ::pwrite(h.Fd, bytes.data() + done, allowed,
                                                          offset + static_cast<std::int64_t>(done));
            if (r < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<std::size_t>(r);
            if (static_cast<std::size_t>(r) < want) return ENOSPC;
        }
        return 0;
    });
}

// After a failure that the trap resumed, the pending bytes are dropped: that write had no effect
// beyond the bytes the host already took.
bool Files::WritePending(Handle& h) {
    if (h.Pending.empty()) return true;
    const bool ok = WriteThrough(h, h.PendingAt, h.Pending);
    h.Pending.clear();
    return ok;
}

bool Files::WriteBlock(int handle, std::int64_t position, std::string_view bytes) {
    Handle* h = Usable(handle, Need::Writing, position);
    if (h == nullptr) return false;
    std::int64_t at = position - 1;
    const std::int64_t end = at + static_cast<std::int64_t>(bytes.size());

    if (h->ReadLen > 0 && at < h->ReadAt + static_cast<std::int64_t>(h->ReadLen) && end > h->ReadAt)
        h->ReadLen = 0;

    bool ok = true;
    if (!h->Pending.empty() && at == h->PendingAt + static_cast<std::int64_t>(h->Pending.size()) &&
        h->Pending.size() + bytes.size() > BufferSize) {
        // Bytes that go on where the run ends but overflow the buffer: the buffer is filled up
        // and written whole, so that writing straight on reaches the host in whole blocks.
        const std::size_t room = BufferSize - std::min(BufferSize, h->Pending.size());
        h->Pending.append(bytes.data(), room);
        ok = WritePending(*h);
        bytes.remove_prefix(room);
        at += static_cast<std::int64_t>(room);
    }
    const std::int64_t pendingEnd = h->PendingAt + static_cast<std::int64_t>(h->Pending.size());
    const auto n = static_cast<std::int64_t>(bytes.size());
    const bool joinsRun = !h->Pending.empty() && at >= h->PendingAt && at <= pendingEnd &&
                          at + n - h->PendingAt <= static_cast<std::int64_t>(BufferSize);
    if (!joinsRun) {
        ok = WritePending(*h) && ok;
        h->PendingAt = at;
    }
    if (h->Pending.empty() && bytes.size() >= BufferSize) {
        ok = WriteThrough(*h, at, bytes) && ok;
    } else {
        if (h->Pending.capacity() < BufferSize) h->Pending.reserve(BufferSize);
        const auto from = static_cast<std::size_t>(at - h->PendingAt);
        if (from == h->Pending.size()) {
            h->Pending.append(bytes);
        } else {
            if (h->Pending.size() < from + bytes.size()) h->Pending.resize(from + bytes.size());
            std::memcpy(h->Pending.data() + from, bytes.data(), bytes.size());
        }
    }
    h->Next = end;
    return ok;
}

bool Files::WriteByte(int handle, std::int64_t position, std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    return WriteBlock(handle, position, std::string_view(&c, 1));
}

bool Files::WriteLine(int handle, std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return Append(handle, line);
}

bool Files::Append(int handle, std::string_view bytes) {
    const Handle* h = Find(handle);
    return WriteBlock(handle, h != nullptr ? h->Next + 1 : 1, bytes);
}

// --- reading -------------------------------------------------------------------------------

// Reads up to `count` bytes at `offset`; fewer only at the end of the file. Returns 0 or errno.
int Files::ReadAll(Handle& h, std::int64_t offset, char* into, std::size_t count, std::size_t& got) const {
    got = 0;
    while (got < count) {
        if (const int fault = Hook(FileOp::Read, h.HostPath)) return fault;
        const ssize_t r = ::pread(h.Fd, into + got, count - got, offset + static_cast<std::int64_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return 0;
}

bool Files::FillReadBuffer(Handle& h, std::int64_t offset) {
    if (!h.ReadBuf) h.ReadBuf = std::make_unique_for_overwrite<char[]>(BufferSize);
    h.ReadLen = 0;
    std::size_t got = 0;
    if (!Attempt([&] { return ReadAll(h, offset, h.ReadBuf.get(), BufferSize, got); })) return false;
    h.ReadAt = offset;
    h.ReadLen = got;
    return true;
}

std::size_t Files::ReadBlock(int handle, std::int64_t position, std::span<char> into) {
    Handle* h = Usable(handle, Need::Reading, position);
    if (h == nullptr || into.empty()) return 0;
    const std::int64_t at = position - 1;
    const auto n = static_cast<std::int64_t>(into.size());
    const bool buffered = h->ReadLen > 0 && at >= h->ReadAt &&
                          at + n <= h->ReadAt + static_cast<std::int64_t>(h->ReadLen);
    if (!buffered) {
        // Whatever the host is asked for must include this handle's own writes.
        WritePending(*h);
        if (into.size() > BufferSize) {
            std::vector<char> scratch(into.size());
            std::size_t got = 0;
            if (!Attempt([&] { return ReadAll(*h, at, scratch.data(), scratch.size(), got); })) return 0;
            std::copy_n(scratch.data(), got, into.data());
            h->Next = at + static_cast<std::int64_t>(got);
            return got;
        }
        if (!FillReadBuffer(*h, at)) return 0;
    }
    const std::int64_t available = h->ReadAt + static_cast<std::int64_t>(h->ReadLen) - at;
    const auto got = static_cast<std::size_t>(std::clamp<std::int64_t>(available, 0, n));
    std::copy_n(h->ReadBuf.get() + (at - h->ReadAt), got, into.data());
    h->Next = at + static_cast<std::int64_t>(got);
    return got;
}

std::string_view Files::ReadView(int handle, std::int64_t position) {
    Handle* h = Usable(handle, Need::Reading, position);
    if (h == nullptr) return {};
    const std::int64_t at = position - 1;
    if (!(h->ReadLen > 0 && at >= h->ReadAt && at < h->ReadAt + static_cast<std::int64_t>(h->ReadLen))) {
        WritePending(*h);
        if (!FillReadBuffer(*h, at)) return {};
    }
    const auto from = static_cast<std::size_t>(at - h->ReadAt);
    h->Next = h->ReadAt + static_cast<std::int64_t>(h->ReadLen);
    return {h->ReadBuf.get() + from, h->ReadLen - from};
}

bool Files::ReadByte(int handle, std::int64_t position, std::uint8_t& byte) {
    if (Handle* h = Find(handle); h != nullptr && h->CanRead && position >= 1) {
        const std::int64_t at = position - 1;
        if (h->ReadLen > 0 && at >= h->ReadAt && at < h->ReadAt + static_cast<std::int64_t>(h->ReadLen)) {
            byte = static_cast<std::uint8_t>(h->ReadBuf[static_cast<std::size_t>(at - h->ReadAt)]);
            h->Next = position;
            return true;
        }
    }
    char c = 0;
    if (ReadBlock(handle, position, std::span<char>(&c, 1)) != 1) return false;
    byte = static_cast<std::uint8_t>(c);
    return true;
}

// --- length, flushing, closing -------------------------------------------------------------

std::int64_t Files::Length(int handle) {
    Handle* h = Usable(handle, Need::Any);
    if (h == nullptr) return -1;
    WritePending(*h);
    std::int64_t length = -1;
    const bool ok = Attempt([&] {
        if (const int fault = Hook(FileOp::Length, h->HostPath)) return fault;
        struct stat st {};
        if (::fstat(h->Fd, &st) != 0) return errno;
        length = st.st_size;
        return 0;
    });
    return ok ? length : -1;
}

bool Files::Flush(int handle) {
    Handle* h = Usable(handle, Need::Any);
    return h != nullptr && WritePending(*h);
}

bool Files::Sync(int handle) {
    Handle* h = Usable(handle, Need::Any);
    if (h == nullptr) return false;
    const bool written = WritePending(*h);
    const bool synced = Attempt([&] {
        if (const int fault = Hook(FileOp::Sync, h->HostPath)) return fault;
        return ::fsync(h->Fd) == 0 ? 0 : errno;
    });
    return written && synced;
}

bool Files::SyncDirectoryOf(std::string_view name) {
    return Attempt([&] {
        HostName t;
        if (const int e = ResolveOnHost(root_, base_, SplitDosName(name), t)) return e;
        if (const int fault = Hook(FileOp::Sync, t.Dir)) return fault;
        const int fd = ::open(t.Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        const int e = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return e;
    });
}

bool Files::Close(int handle) {
    Handle* h = Find(handle);
    if (h == nullptr) return true;
    if (h->Repl) {
        // A replacement given up: its bytes go nowhere.
        ::close(h->Fd);
        h->Repl->Drop(h->Repl->Fresh);
        handles_[static_cast<std::size_t>(handle) - 1].reset();
        return true;
    }
    const bool ok = WritePending(*h);
    ::close(h->Fd);  // after the writes and without fsync, close reports nothing of use here
    handles_[static_cast<std::size_t>(handle) - 1].reset();
    return ok;
}

bool Files::Truncate(int handle) {
    Handle* h = Usable(handle, Need::Writing);
    if (h == nullptr) return false;
    if (!WritePending(*h)) return false;
    h->ReadLen = 0;
    h->Next = 0;
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Truncate, h->HostPath)) return fault;
        // Only a file with content is cut: truncating marks the file on some filesystems (ext4)
        // as one being replaced, whose every later close then waits for its data to be written.
        struct stat st {};
        if (::fstat(h->Fd, &st) != 0) return errno;
        return st.st_size == 0 || ::ftruncate(h->Fd, 0) == 0 ? 0 : errno;
    });
}

bool Files::CloseAll() {
    bool ok = true;
    for (std::size_t k = 1; k <= handles_.size(); ++k) ok = Close(static_cast<int>(k)) && ok;
    return ok;
}

// --- names ---------------------------------------------------------------------------------

bool Files::Rename(std::string_view from, std::string_view to) {
    return Attempt([&] {
        HostName a, b;
        if (const int e = Resolve(from, a)) return e;
        if (!a.Exists) return ENOENT;
        if (const int e = Resolve(to, b)) return e;
        if (const int fault = Hook(FileOp::Rename, a.Path)) return fault;
        return ::rename(a.Path.c_str(), b.Path.c_str()) == 0 ? 0 : errno;
    });
}

ExchangeResult Files::Exchange(std::string_view first, std::string_view second) {
    bool notOffered = false;
    const bool ok = Attempt([&] {
        HostName a, b;
        if (const int e = Resolve(first, a)) return e;
        if (!a.Exists) return ENOENT;
        if (const int e = Resolve(second, b)) return e;
        if (!b.Exists) return ENOENT;
        return ExchangeNames(Hook(FileOp::Rename, a.Path), AT_FDCWD, a.Path.c_str(), AT_FDCWD, b.Path.c_str(), notOffered);
    });
    if (!ok) return ExchangeResult::Failed;
    return notOffered ? ExchangeResult::NotOffered : ExchangeResult::Done;
}

bool Files::Remove(std::string_view name) {
    return Attempt([&] {
        HostName t;
        if (const int e = Resolve(name, t)) return e;
        if (!t.Exists) return ENOENT;
        if (const int fault = Hook(FileOp::Remove, t.Path)) return fault;
        return ::unlink(t.Path.c_str()) == 0 ? 0 : errno;
    });
}

bool Files::RemoveName(int handle) {
    Handle* h = Usable(handle, Need::Any);
    if (h == nullptr) return false;
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Remove, h->HostPath)) return fault;
        struct stat ours {}, named {};
        if (::fstat(h->Fd, &ours) != 0) return errno;
        if (::lstat(h->HostPath.c_str(), &named) != 0) return errno == ENOENT ? 0 : errno;
        if (named.st_dev != ours.st_dev || named.st_ino != ours.st_ino) return 0;
        return ::unlink(h->HostPath.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    });
}

void Files::Discard(std::string_view name) {
    HostName t;
    if (Resolve(name, t) == 0 && t.Exists) ::unlink(t.Path.c_str());
}

// --- replacing a file ----------------------------------------------------------------------

int Files::CreateReplacement(std::string_view name, std::string_view backup) {
    auto r = std::make_unique<Replacement>();
    const std::string backupLeaf = SplitDosName(backup).Leaf;
    // The folder of the file replaced, and the names in it, each found ignoring case.
    const bool found = Attempt([&] {
        HostName t;
        if (const int e = Resolve(name, t)) return e;
        std::string real;
        if (const int e = FollowLinks(t.Path, real)) return e;
        if (backupLeaf.empty()) return EINVAL;
        r->Dir = FolderOf(real);
        r->Target = LeafOf(real);
        const std::string stem = backupLeaf.substr(0, backupLeaf.rfind('.'));
        const std::pair<std::string*, std::string> names[] = {
            {&r->Backup, backupLeaf}, {&r->Fresh, stem + ".$$$"}, {&r->Previous, stem + ".$B$"}, {&r->Kept, stem + ".$O$"}};
        for (const auto& [leaf, wanted] : names) {
            std::string spelt;
            if (const int e = MatchInDirectory(r->Dir, wanted, spelt)) return e == ENOENT ? ENOTDIR : e;
            *leaf = spelt.empty() ? wanted : spelt;
            if (*leaf == r->Target) return EINVAL;  // the file itself goes by one of these names
        }
        if (r->DirFd >= 0) ::close(r->DirFd);
        r->DirFd = ::open(r->Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return r->DirFd < 0 ? errno : 0;
    });
    if (!found) return 0;
    if (r->Has(r->Fresh) && !RemoveInFolder(*r, r->Fresh)) return 0;
    int fd = -1;
    const bool opened = Attempt([&] {
        if (const int e = Hook(FileOp::Open, r->PathOf(r->Fresh))) return e;
        bool created = false;
        struct stat st {};
        if (const int e = OpenPlain(r->DirFd, r->Fresh, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666, false, fd, created, st))
            return e;
        struct stat previous {};
        if (::fstatat(r->DirFd, r->Target.c_str(), &previous, 0) == 0 && ::fchmod(fd, previous.st_mode & 0777) != 0) {
            const int e = errno;
            ::close(fd);
            fd = -1;
            r->Drop(r->Fresh);
            return e;
        }
        return 0;
    });
    if (!opened) return 0;
    const int handle = Adopt(fd, r->PathOf(r->Fresh), O_RDWR, true);
    Find(handle)->Repl = std::move(r);
    return handle;
}

bool Files::PutReplacementInPlace(int handle) {
    Handle* h = Usable(handle, Need::Writing);
    if (h == nullptr) return false;
    if (!h->Repl) return Attempt([] { return EBADF; });
    // Every byte on the disk before the new file can take the file's name.
    const bool whole = Sync(handle);
    std::unique_ptr<Replacement> r = std::move(h->Repl);
    ::close(h->Fd);
    handles_[static_cast<std::size_t>(handle) - 1].reset();
    if (!whole) {
        r->Drop(r->Fresh);
        return false;
    }
    return TurnNames(*r);
}

// The names turned one atomic step at a time, each step leaving the file's name and the
// backup's with whole files (see CreateReplacement); on a failure the steps done are undone.
bool Files::TurnNames(Replacement& r) {
    const auto giveUp = [&r](std::initializer_list<const std::string*> leftovers) {
        for (const std::string* leaf : leftovers) r.Drop(*leaf);
        return false;
    };
    if (!r.Has(r.Target)) {
        // No previous file: nothing to keep.
        if (!RenameInFolder(r, r.Fresh, r.Target)) return giveUp({&r.Fresh});
        if (SyncFolder(r)) return true;
        return giveUp({&r.Target});
    }
    if (r.IsDirectory(r.Backup)) {
        Attempt([] { return EISDIR; });
        return giveUp({&r.Fresh});
    }

    // The previous file under a second name, which then takes the backup's; the old backup is
    // kept under a name of its own (`kept`) until the new names are on the disk.
    if (!SecondName(r, r.Target, r.Previous)) return giveUp({&r.Previous, &r.Fresh});
    std::string kept;
    if (r.Has(r.Backup)) {
        switch (ExchangeInFolder(r, r.Previous, r.Backup)) {
            case ExchangeResult::Done: kept = r.Previous; break;
            case ExchangeResult::Failed: return giveUp({&r.Previous, &r.Fresh});
            case ExchangeResult::NotOffered:
                if (!SecondName(r, r.Backup, r.Kept) || !RenameInFolder(r, r.Previous, r.Backup))
                    return giveUp({&r.Kept, &r.Previous, &r.Fresh});
                kept = r.Kept;
                break;
        }
    } else if (!RenameInFolder(r, r.Previous, r.Backup)) {
        return giveUp({&r.Previous, &r.Fresh});
    }

    if (!RenameInFolder(r, r.Fresh, r.Target)) {
        // The backup's name back to the old backup (or to nothing).
        if (kept.empty()) r.Drop(r.Backup);
        else r.Move(kept, r.Backup);
        return giveUp({&r.Fresh});
    }
    if (!SyncFolder(r)) {
        // Not durable: the names go back, so that the work is done again on the old state.
        r.Move(r.Backup, r.Target);
        if (!kept.empty()) r.Move(kept, r.Backup);
        return false;
    }
    if (!kept.empty()) r.Drop(kept);
    return true;
}

// Gives `from` the second name `to` (replacing a leftover of that name): a hard link, or a
// synced copy where the host has none.
bool Files::SecondName(Replacement& r, const std::string& from, const std::string& to) {
    if (r.Has(to) && !RemoveInFolder(r, to)) return false;
    bool noLinks = false;
    const bool linked = Attempt([&] {
        int e = Hook(FileOp::Link, r.PathOf(from));
        if (e == 0 && ::linkat(r.DirFd, from.c_str(), r.DirFd, to.c_str(), 0) != 0) e = errno;
        if (NoHardLinks(e)) {
            noLinks = true;
            return 0;
        }
        return e;
    });
    return linked && (!noLinks || CopyInFolder(r, from, to));
}

bool Files::CopyInFolder(Replacement& r, const std::string& from, const std::string& to) {
    int in = -1, out = -1;
    const bool opened = Attempt([&] {
        if (const int e = Hook(FileOp::Open, r.PathOf(to))) return e;
        bool created = false;
        struct stat st {}, made {};
        if (const int e = OpenPlain(r.DirFd, from, O_RDONLY | O_NOFOLLOW, 0, true, in, created, st)) return e;
        const int e = OpenPlain(r.DirFd, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, st.st_mode & 0777, false, out, created, made);
        if (e != 0) {
            ::close(in);
            in = -1;
        }
        return e;
    });
    if (!opened) return false;
    const int source = Adopt(in, r.PathOf(from), O_RDONLY, false);
    const int copy = Adopt(out, r.PathOf(to), O_WRONLY, true);
    const std::int64_t length = Length(source);
    bool ok = length >= 0;
    for (std::int64_t at = 1; ok && at <= length;) {
        const std::string_view bytes = ReadView(source, at);
        ok = !bytes.empty() && WriteBlock(copy, at, bytes);
        at += static_cast<std::int64_t>(bytes.size());
    }
    ok = ok && Sync(copy);
    Close(source);
    return Close(copy) && ok;
}

ExchangeResult Files::ExchangeInFolder(Replacement& r, const std::string& first, const std::string& second) {
    bool notOffered = false;
    const bool ok = Attempt([&] {
        return ExchangeNames(Hook(FileOp::Rename, r.PathOf(first)), r.DirFd, first.c_str(), r.DirFd, second.c_str(), notOffered);
    });
    if (!ok) return ExchangeResult::Failed;
    return notOffered ? ExchangeResult::NotOffered : ExchangeResult::Done;
}

bool Files::RenameInFolder(Replacement& r, const std::string& from, const std::string& to) {
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Rename, r.PathOf(from))) return fault;
        return ::renameat(r.DirFd, from.c_str(), r.DirFd, to.c_str()) == 0 ? 0 : errno;
    });
}

bool Files::RemoveInFolder(Replacement& r, const std::string& leaf) {
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Remove, r.PathOf(leaf))) return fault;
        return ::unlinkat(r.DirFd, leaf.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
    });
}

bool Files::SyncFolder(Replacement& r) {
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Sync, r.Dir)) return fault;
        return ::fsync(r.DirFd) == 0 ? 0 : errno;
    });
}
