#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "platform/DosErrorOfErrno.h"
#include "platform/DosName.h"
#include "platform/FileLookup.h"
#include "platform/HostFiles.h"
#include "platform/HostPath.h"

namespace {

using host::Kind;

// Errors of an exchange of names that mean "this filesystem cannot swap names".
bool ExchangeNotOffered(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP; }

// Swaps two names in one step, unless `fault` (from the fault hook) says otherwise. Returns 0
// or the errno; a host that cannot swap names sets `notOffered` and counts as done.
int ExchangeNames(int fault, const host::Folder* in, const std::string& first, const std::string& second,
                  bool& notOffered) {
    int e = fault;
    if (e == 0) e = host::Exchange(in, first, second);
    if (!ExchangeNotOffered(e)) return e;
    notOffered = true;
    return 0;
}

// Errors of a hard link that mean "this file cannot have a second name here": a filesystem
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
    Kind type = t.Type;
    if (followLinks && type == Kind::Link) {
        host::Status st;
        if (host::StatusOfName(nullptr, t.Path, true, st) != 0) return 0;
        type = st.Type;
    }
    if (type == Kind::File) return 0;
    return type == Kind::Link ? ELOOP : kNotAPlainFile;
}

// Opens `path` (in the folder `in`, or a whole path) with `flags`, for a plain file only and
// without ever waiting: the open itself does not wait (a pipe without a writer would hold a
// waiting open up for good), and reads and writes may wait again once the file is known to be
// plain. With kCreate the file is first made new, unless it `exists` as far as is known, so
// that `created` tells whether this call made it; a file made here and then refused is removed
// again. Returns 0 with `file` open and `st` its status, or the errno.
int OpenPlain(const host::Folder* in, const std::string& path, unsigned flags, unsigned mode, bool exists,
              host::File& file, bool& created, host::Status& st) {
    created = false;
    file = host::kNoFile;
    if ((flags & host::kCreate) != 0 && (!exists || (flags & host::kNew) != 0)) {
        const int e = host::Open(in, path, flags | host::kNew, mode, file);
        if (e == 0) created = true;
        else if (e != EEXIST || (flags & host::kNew) != 0) return e;
    }
    // The file is there (or went since, and is then made by this open, unknown to `created`).
    if (file == host::kNoFile)
        if (const int e = host::Open(in, path, flags, mode, file)) return e;
    const auto refuse = [&](int e) {
        host::Close(file);
        file = host::kNoFile;
        if (created) host::Remove(in, path);
        created = false;
        return e;
    };
    if (const int e = host::StatusOf(file, st)) return refuse(e);
    if (st.Type != Kind::File) return refuse(st.Type == Kind::Link ? ELOOP : kNotAPlainFile);
    if (const int e = host::FinishOpen(file)) return refuse(e);
    return 0;
}

// Whether the name `path` stands for the open file `file` now.
bool NameIsOf(const std::string& path, host::File file) {
    host::Status ours, named;
    return host::StatusOf(file, ours) == 0 && host::StatusOfName(nullptr, path, false, named) == 0 && named.Id == ours.Id;
}

}  // namespace

// A file being replaced (CreateReplacement): its folder (held open where the host can, so that
// every name is changed in that folder even if the folder itself is renamed meanwhile), and the
// names in it.
struct Files::Replacement {
    host::Folder Folder;
    std::string Dir;       // the folder's host path, for the fault hook
    std::string Target;    // the file replaced
    std::string Backup;    // where the previous file goes
    std::string Fresh;     // the new file
    std::string Previous;  // a second name of the previous file, on its way to Backup
    std::string Kept;      // a second name of the old backup, while it can still be wanted back

    std::string PathOf(const std::string& leaf) const { return InFolder(Dir, leaf); }
    bool Has(const std::string& leaf) const {
        host::Status st;
        return host::StatusOfName(&Folder, leaf, false, st) == 0;
    }
    bool IsDirectory(const std::string& leaf) const {
        host::Status st;
        return host::StatusOfName(&Folder, leaf, false, st) == 0 && st.Type == Kind::Directory;
    }
    // The quiet steps: a leftover removed, a name put back; neither hook nor trap.
    void Drop(const std::string& leaf) const { host::Remove(&Folder, leaf); }
    void Move(const std::string& from, const std::string& to) const { host::Rename(&Folder, from, to); }
};

struct Files::Handle {
    host::File Fd = host::kNoFile;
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
            host::Close(h->Fd);
            h->Repl->Drop(h->Repl->Fresh);
            continue;
        }
        std::size_t done = 0;
        while (done < h->Pending.size()) {
            std::size_t wrote = 0;
            if (host::WriteAt(h->Fd, h->PendingAt + static_cast<std::int64_t>(done), h->Pending.data() + done,
                              h->Pending.size() - done, wrote) != 0 || wrote == 0)
                break;
            done += wrote;
        }
        host::Close(h->Fd);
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
        lastFailure_ = DosErrorOfErrno(e);
        if (!trap_ || trap_(lastFailure_) == TrapAnswer::Resume) return false;
    }
}

int Files::Hook(FileOp op, const std::string& hostPath) const { return hook_ ? hook_(op, hostPath) : 0; }

int Files::Resolve(std::string_view name, HostName& out) const {
    const DosName parts = SplitDosName(name);
    if (parts.Leaf.empty()) return EINVAL;
    return ResolveOnHost(root_, base_, parts, out);
}

// --- opening -------------------------------------------------------------------------------

int Files::OpenWith(std::string_view name, unsigned flags, bool mustExist, unsigned mode) {
    host::File fd = host::kNoFile;
    bool created = false;
    std::string path;
    const bool opened = Attempt([&] {
        HostName t;
        if (const int e = Resolve(name, t)) return e;
        if (mustExist && !t.Exists) return ENOENT;
        if (const int e = Hook(FileOp::Open, t.Path)) return e;
        if (const int e = PlainOrMissing(t, (flags & host::kNoFollow) == 0)) return e;
        host::Status st;
        if (const int e = OpenPlain(nullptr, t.Path, flags, mode, t.Exists, fd, created, st)) return e;
        path = t.Path;
        return 0;
    });
    if (!opened) return 0;
    return Adopt(fd, std::move(path), flags, created);
}

// Gives an open host file its handle, the lowest free one.
int Files::Adopt(host::File fd, std::string hostPath, unsigned flags, bool created) {
    auto h = std::make_unique<Handle>();
    h->Fd = fd;
    h->HostPath = std::move(hostPath);
    h->CanRead = (flags & host::kRead) != 0;
    h->CanWrite = (flags & host::kWrite) != 0;
    h->Created = created;
    auto free = std::find(handles_.begin(), handles_.end(), nullptr);
    if (free == handles_.end()) free = handles_.insert(handles_.end(), nullptr);
    *free = std::move(h);
    return static_cast<int>(free - handles_.begin()) + 1;
}

using host::kCreate, host::kEmpty, host::kNew, host::kNoFollow, host::kRead, host::kReadWrite, host::kWrite;

int Files::OpenRead(std::string_view name) { return OpenWith(name, kRead, true); }
int Files::OpenBinary(std::string_view name) { return OpenWith(name, kReadWrite | kCreate, false); }
int Files::CreateEmpty(std::string_view name) { return OpenWith(name, kReadWrite | kCreate | kEmpty | kNoFollow, false); }
int Files::CreateText(std::string_view name) { return OpenWith(name, kWrite | kCreate | kNew | kNoFollow, false); }

// Only the owner may read and write it: on POSIX by its mode bits; on Windows a file in the
// user's own folders is the user's by the folder's access list (host::SetPermissions).
int Files::CreatePrivate(std::string_view name) {
    const int handle = OpenWith(name, kReadWrite | kCreate | kEmpty | kNoFollow, false, 0600);
    // An existing file keeps the mode it had: it is made private here.
    if (Handle* h = Find(handle); h != nullptr) host::SetPermissions(h->Fd, 0600);
    return handle;
}

int Files::OpenExisting(std::string_view name) { return OpenWith(name, kReadWrite | kNoFollow, true); }

int Files::CreateEmptyLocked(std::string_view name, bool& heldElsewhere, FileMode mode) {
    return LockedOpen(name, heldElsewhere, mode, true);
}
int Files::OpenLocked(std::string_view name, bool& heldElsewhere, FileMode mode) {
    return LockedOpen(name, heldElsewhere, mode, false);
}

int Files::LockedOpen(std::string_view name, bool& heldElsewhere, FileMode mode, bool empty) {
    heldElsewhere = false;
    constexpr unsigned flags = kReadWrite | kCreate | kNoFollow;
    // OwnerOnly: see CreatePrivate.
    const unsigned permissions = mode == FileMode::OwnerOnly ? 0600 : 0666;
    host::File fd = host::kNoFile;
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
            host::Status opened;
            if (const int e = OpenPlain(nullptr, t.Path, flags, permissions, t.Exists, fd, created, opened)) return e;
            // Gives up this open; a file it made goes again, while the name is still its own.
            const auto fail = [&](int e) {
                if (created && NameIsOf(t.Path, fd)) host::RemoveOpen(fd, t.Path);
                host::Close(fd);
                fd = host::kNoFile;
                created = false;
                return e;
            };
            // Nor is a second name of another file.
            if (opened.Links > 1) return fail(kNotAPlainFile);
            bool held = false;
            if (const int e = host::LockWithoutWaiting(fd, held)) return fail(e);
            if (held) {
                // Another program's now, even if this call made it.
                host::Close(fd);
                fd = host::kNoFile;
                heldElsewhere = true;
                return 0;
            }
            host::Status named;
            if (host::StatusOfName(nullptr, t.Path, false, named) != 0 || named.Id != opened.Id) {
                host::Close(fd);
                fd = host::kNoFile;
                continue;
            }
            if (mode == FileMode::OwnerOnly && opened.Permissions != 0600)
                if (const int e = host::SetPermissions(fd, 0600)) return fail(e);
            // Only a file with content is emptied: truncating marks the file on some filesystems
            // (ext4) as one being replaced, whose every later close then waits for its data to be
            // written out.
            if (empty && named.Size > 0)
                if (const int e = host::CutToEmpty(fd)) return fail(e);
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
            std::size_t wrote = 0;
            if (allowed > 0)
                if (const int e = host::WriteAt(h.Fd, offset + static_cast<std::int64_t>(done), bytes.data() + done, allowed, wrote))
                    return e;
            done += wrote;
            if (wrote < want) return ENOSPC;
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
        std::size_t r = 0;
        if (const int e = host::ReadAt(h.Fd, offset + static_cast<std::int64_t>(got), into + got, count - got, r)) return e;
        if (r == 0) break;
        got += r;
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
        return host::LengthOf(h->Fd, length);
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
        return host::SyncFile(h->Fd);
    });
    return written && synced;
}

bool Files::SyncDirectoryOf(std::string_view name) {
    return Attempt([&] {
        HostName t;
        if (const int e = ResolveOnHost(root_, base_, SplitDosName(name), t)) return e;
        if (const int fault = Hook(FileOp::Sync, t.Dir)) return fault;
        // Windows cannot sync a folder: there each rename is written through (MoveFileExW with
        // MOVEFILE_WRITE_THROUGH), the nearest it offers, and this does nothing on the host.
        return host::SyncFolderAt(t.Dir);
    });
}

bool Files::Close(int handle) {
    Handle* h = Find(handle);
    if (h == nullptr) return true;
    if (h->Repl) {
        // A replacement given up: its bytes go nowhere.
        host::Close(h->Fd);
        h->Repl->Drop(h->Repl->Fresh);
        handles_[static_cast<std::size_t>(handle) - 1].reset();
        return true;
    }
    const bool ok = WritePending(*h);
    host::Close(h->Fd);  // after the writes and without fsync, close reports nothing of use here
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
        std::int64_t length = 0;
        if (const int e = host::LengthOf(h->Fd, length)) return e;
        return length == 0 ? 0 : host::CutToEmpty(h->Fd);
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
        return host::Rename(nullptr, a.Path, b.Path);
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
        return ExchangeNames(Hook(FileOp::Rename, a.Path), nullptr, a.Path, b.Path, notOffered);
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
        return host::Remove(nullptr, t.Path);
    });
}

bool Files::RemoveName(int handle) {
    Handle* h = Usable(handle, Need::Any);
    if (h == nullptr) return false;
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Remove, h->HostPath)) return fault;
        host::Status ours, named;
        if (const int e = host::StatusOf(h->Fd, ours)) return e;
        if (const int e = host::StatusOfName(nullptr, h->HostPath, false, named)) return e == ENOENT ? 0 : e;
        if (named.Id != ours.Id) return 0;
        const int e = host::RemoveOpen(h->Fd, h->HostPath);
        return e == ENOENT ? 0 : e;
    });
}

void Files::Discard(std::string_view name) {
    HostName t;
    if (Resolve(name, t) == 0 && t.Exists) host::Remove(nullptr, t.Path);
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
        if (const int e = host::RealPathOf(t.Path, real)) return e;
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
        return r->Folder.Open(r->Dir);
    });
    if (!found) return 0;
    if (r->Has(r->Fresh) && !RemoveInFolder(*r, r->Fresh)) return 0;
    host::File fd = host::kNoFile;
    const bool opened = Attempt([&] {
        if (const int e = Hook(FileOp::Open, r->PathOf(r->Fresh))) return e;
        bool created = false;
        host::Status st, previous;
        if (const int e = OpenPlain(&r->Folder, r->Fresh, kReadWrite | kCreate | kNew | kNoFollow, 0666, false, fd, created, st))
            return e;
        if (host::StatusOfName(&r->Folder, r->Target, true, previous) == 0)
            if (const int e = host::SetPermissions(fd, previous.Permissions & 0777)) {
                host::Close(fd);
                fd = host::kNoFile;
                r->Drop(r->Fresh);
                return e;
            }
        return 0;
    });
    if (!opened) return 0;
    const int handle = Adopt(fd, r->PathOf(r->Fresh), kReadWrite, true);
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
    host::Close(h->Fd);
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
        if (e == 0) e = host::Link(&r.Folder, from, to);
        if (NoHardLinks(e)) {
            noLinks = true;
            return 0;
        }
        return e;
    });
    return linked && (!noLinks || CopyInFolder(r, from, to));
}

bool Files::CopyInFolder(Replacement& r, const std::string& from, const std::string& to) {
    host::File in = host::kNoFile, out = host::kNoFile;
    const bool opened = Attempt([&] {
        if (const int e = Hook(FileOp::Open, r.PathOf(to))) return e;
        bool created = false;
        host::Status st, made;
        if (const int e = OpenPlain(&r.Folder, from, kRead | kNoFollow, 0, true, in, created, st)) return e;
        const int e = OpenPlain(&r.Folder, to, kWrite | kCreate | kNew | kNoFollow, st.Permissions & 0777, false, out, created, made);
        if (e != 0) {
            host::Close(in);
            in = host::kNoFile;
        }
        return e;
    });
    if (!opened) return false;
    const int source = Adopt(in, r.PathOf(from), kRead, false);
    const int copy = Adopt(out, r.PathOf(to), kWrite, true);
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
        return ExchangeNames(Hook(FileOp::Rename, r.PathOf(first)), &r.Folder, first, second, notOffered);
    });
    if (!ok) return ExchangeResult::Failed;
    return notOffered ? ExchangeResult::NotOffered : ExchangeResult::Done;
}

bool Files::RenameInFolder(Replacement& r, const std::string& from, const std::string& to) {
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Rename, r.PathOf(from))) return fault;
        return host::Rename(&r.Folder, from, to);
    });
}

bool Files::RemoveInFolder(Replacement& r, const std::string& leaf) {
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Remove, r.PathOf(leaf))) return fault;
        const int e = host::Remove(&r.Folder, leaf);
        return e == ENOENT ? 0 : e;
    });
}

bool Files::SyncFolder(Replacement& r) {
    return Attempt([&] {
        if (const int fault = Hook(FileOp::Sync, r.Dir)) return fault;
        return host::SyncFolder(r.Folder);
    });
}
