#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/DosName.h"
#include "platform/FileLookup.h"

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

}  // namespace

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
};

Files::Files() = default;

Files::~Files() {
    for (auto& h : handles_) {
        if (!h) continue;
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
    std::string path;
    const bool opened = Attempt([&] {
        HostName t;
        if (const int e = Resolve(name, t)) return e;
        if (mustExist && !t.Exists) return ENOENT;
        if (const int e = Hook(FileOp::Open, t.Path)) return e;
        fd = ::open(t.Path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd < 0) return errno;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {  // a read-only open of one succeeds
            ::close(fd);
            fd = -1;
            return EISDIR;
        }
        path = t.Path;
        return 0;
    });
    if (!opened) return 0;
    return Adopt(fd, std::move(path), flags);
}

// Gives an open host file its handle, the lowest free one.
int Files::Adopt(int fd, std::string hostPath, int flags) {
    auto h = std::make_unique<Handle>();
    h->Fd = fd;
    h->HostPath = std::move(hostPath);
    h->CanRead = (flags & O_ACCMODE) != O_WRONLY;
    h->CanWrite = (flags & O_ACCMODE) != O_RDONLY;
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

bool Files::Truncate(int handle) {
    Handle* h = Usable(handle, Need::Writing);
    if (h == nullptr) return false;
    h->Pending.clear();
    h->ReadLen = 0;
    h->Next = 0;
    return Attempt([&] {
        // Only a file with content is cut: truncating marks the file on some filesystems (ext4)
        // as one being replaced, whose every later close then waits for its data to be written.
        struct stat st {};
        if (::fstat(h->Fd, &st) != 0) return errno;
        return st.st_size == 0 || ::ftruncate(h->Fd, 0) == 0 ? 0 : errno;
    });
}

int Files::CreateEmptyLocked(std::string_view name, bool& heldElsewhere) { return LockedOpen(name, heldElsewhere, true); }
int Files::OpenLocked(std::string_view name, bool& heldElsewhere) { return LockedOpen(name, heldElsewhere, false); }

int Files::LockedOpen(std::string_view name, bool& heldElsewhere, bool empty) {
    heldElsewhere = false;
    constexpr int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    int fd = -1;
    std::string path;
    const bool opened = Attempt([&] {
        // The program that held the lock may have deleted or replaced the file between our open
        // and our lock; then the lock is on a file without that name and is taken again.
        for (int attempt = 0; attempt < 16; ++attempt) {
            HostName t;
            if (const int e = Resolve(name, t)) return e;
            if (const int e = Hook(FileOp::Open, t.Path)) return e;
            fd = ::open(t.Path.c_str(), flags, 0600);
            if (fd < 0) return errno;
            const auto fail = [&fd](int e) {
                ::close(fd);
                fd = -1;
                return e;
            };
            struct stat opened {};
            if (::fstat(fd, &opened) != 0) return fail(errno);
            // A device or a pipe is no such file, nor is a second name of another file.
            if (!S_ISREG(opened.st_mode) || opened.st_nlink > 1) return fail(EISDIR);
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int e = errno;
                if (e != EWOULDBLOCK) return fail(e);
                heldElsewhere = true;
                return fail(0);
            }
            struct stat named {};
            if (::lstat(t.Path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
                named.st_ino != opened.st_ino) {
                fail(0);
                continue;
            }
            // Only a file with content is emptied: truncating marks the file on some filesystems
            // (ext4) as one being replaced, whose every later close then waits for its data to be
            // written out.
            if (empty && named.st_size > 0 && ::ftruncate(fd, 0) != 0) return fail(errno);
            if ((opened.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
            path = t.Path;
            return 0;
        }
        return EBUSY;
    });
    if (!opened || heldElsewhere) return 0;
    return Adopt(fd, std::move(path), flags);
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
    const bool ok = WritePending(*h);
    ::close(h->Fd);  // after the writes and without fsync, close reports nothing of use here
    handles_[static_cast<std::size_t>(handle) - 1].reset();
    return ok;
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
        int e = Hook(FileOp::Rename, a.Path);
        if (e == 0 && ::renameat2(AT_FDCWD, a.Path.c_str(), AT_FDCWD, b.Path.c_str(), RENAME_EXCHANGE) != 0)
            e = errno;
        if (ExchangeNotOffered(e)) {
            notOffered = true;
            return 0;
        }
        return e;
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
