// Files on DOS-style names, addressed by small handle numbers like a BASIC's file numbers.
//
// A name (code page 437) such as C:\RECORDS\JONES.MRV is taken apart by SplitDosName and found
// on the host part by part, ignoring case (FileLookup.h); an existing file keeps its host
// spelling, a new one is created as written. A drive letter, and a leading separator, start at
// the drive root: the host's own (on Windows the drive named, or the current drive for a bare
// separator; on POSIX "/"), or the folder SetDriveRoot gives for all of them; other names start
// at the base directory.
//
// Failures are not returned one by one with a reason: each failure of a host operation goes to
// the trap with a DOS error number (53 file not found, 76 path not found, 61 disk full, 71 drive
// not ready, 70 permission denied, 75 path/file access error, 57 device I/O error, 64 bad file
// name, 67 too many files). Retry performs the failed host operation again; Resume abandons
// the operation, which then has had no effect, and the call reports failure (handle 0, false,
// 0 bytes, -1). Without a trap installed every failure is resumed.
//
// Positions are 1-based. Reads and writes go through a buffer per handle: pending writes reach
// the host when the buffer fills, before a read of the same bytes, and at Flush, Sync, Length
// and Close, so a write error may surface (through the trap) at one of those instead of at the
// write that made the bytes. Two handles on one file do not see each other's pending writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TrapAnswer { Retry, Resume };
using DiskTrap = std::function<TrapAnswer(int dosError)>;

// The host operations that the fault hook can make fail. Link gives a file a second name (a
// hard link); Truncate cuts a file to no bytes.
enum class FileOp { Open, Read, Write, Length, Rename, Remove, Sync, Link, Truncate };

// Called before each host operation with the host path concerned; returns 0 to go on, or an
// errno that the operation then fails with instead of running. For a Write, kShortWrite makes
// the host take only half of the bytes (rounded down), as a filling disk does. Not asked: Exists,
// Discard, Close, and a replacement's removal of its own leftovers and putting names back
// (below).
using FaultHook = std::function<int(FileOp op, const std::string& hostPath)>;
inline constexpr int kShortWrite = -1;

// The permissions CreateEmptyLocked gives its file: as the host gives new files (Default), or
// reading and writing for the file's owner alone (OwnerOnly: created with mode 0600, and an
// existing file set to 0600 when it is taken, before it is emptied). Windows has no mode bits:
// there a file in the user's own folders is the user's alone by the folder's access list, and
// OwnerOnly changes nothing.
enum class FileMode { Default, OwnerOnly };

// What Exchange did. NotOffered: the host cannot swap names in one step (nothing changed, the
// trap was not called); the caller falls back to renames.
enum class ExchangeResult { Done, Failed, NotOffered };

struct HostName;

class Files {
public:
    static constexpr std::size_t BufferSize = 64 * 1024;

    Files();
    // Pending writes are written and every handle closed, without calling the trap.
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Settings: the host directory that every drive root stands for (default: none, the host's
    // own drives) and the base directory (default ".").
    void SetDriveRoot(std::string hostDir);
    void SetBaseDir(std::string hostDir);
    void SetTrap(DiskTrap trap);
    void SetFaultHook(FaultHook hook);
    // The trap in force, taken out (every failure is then resumed, and LastFailure tells it), and
    // put back: for work that must never ask the user.
    DiskTrap TakeTrap() { return std::exchange(trap_, nullptr); }
    // The DOS error number of the last host operation that failed, whether or not a trap saw it.
    int LastFailure() const { return lastFailure_; }
    // Hands the error number of a failure outside these files (a device beside them, a limit of
    // a file's format) to the trap, as a failed operation's own would be; nothing is retried.
    void Report(int dosError) const;

    // Opening; each returns a handle from 1 up (the lowest free), or 0. Only a plain file is
    // opened: a name that stands for anything else (a directory, a pipe, a device) fails with 75,
    // and is never opened in a way that could wait (a pipe without a writer), so that no name
    // can hold the program up. OpenRead follows a symbolic link to a plain file.
    int OpenRead(std::string_view name);       // reading only; the file must exist
    int OpenBinary(std::string_view name);     // reading and writing; created if missing
    int CreateEmpty(std::string_view name);    // reading and writing, emptied or created; never
                                               // through a symbolic link in the last part
    int CreateText(std::string_view name);     // writing only, a new file only: an existing
                                               // name (any case) fails with 75, as does a link
    // CreateEmpty for a file that one program at a time may use: the file is opened (created if
    // missing; never through a symbolic link, nor a file that has a second name), locked
    // exclusively (flock on POSIX, LockFileEx on Windows: it holds per open file, so two handles
    // conflict even in one process), given its permissions (`mode`) and only then emptied; the lock lasts until the
    // handle is closed. When another open file holds the lock, the file is left as it is, the
    // trap is not called, `heldElsewhere` is set and 0 returned. A file that this call made and
    // then could not take is removed again.
    int CreateEmptyLocked(std::string_view name, bool& heldElsewhere, FileMode mode = FileMode::Default);
    // The same without emptying: an existing file keeps its bytes.
    int OpenLocked(std::string_view name, bool& heldElsewhere, FileMode mode = FileMode::Default);
    // CreateEmpty for a file that only its owner may read and write (mode 0600, also for an
    // existing file): notes that are nobody else's business.
    int CreatePrivate(std::string_view name);
    // Reading and writing an existing file in place, never through a symbolic link.
    int OpenExisting(std::string_view name);
    // Whether the file of an open handle was made by the call that opened it (it did not exist
    // before); false for a handle that is not open.
    bool WasCreated(int handle) const;

    // Whether the name stands for an existing entry of any kind (file, directory, link). Asks
    // neither the trap nor the fault hook; a name that cannot be resolved does not exist.
    bool Exists(std::string_view name);

    // Reading past the end is not a failure: ReadByte gives false and ReadBlock the count
    // actually read, and the trap is not called. After a failure `byte`, and `into`, are as
    // they were; after a short read only the first count bytes of `into` are filled.
    bool ReadByte(int handle, std::int64_t position, std::uint8_t& byte);
    std::size_t ReadBlock(int handle, std::int64_t position, std::span<char> into);
    // The bytes from `position` on, as far as the handle's read buffer holds them: at least one
    // unless the file ends there, without a copy. The view lasts until the next call on the
    // handle. Empty at the end of the file and after a failure.
    std::string_view ReadView(int handle, std::int64_t position);

    // False when a failure went to the trap during the call (also one of earlier buffered
    // bytes that had to be written first).
    bool WriteByte(int handle, std::int64_t position, std::uint8_t byte);
    bool WriteBlock(int handle, std::int64_t position, std::string_view bytes);
    // Writes `text` and CR LF (WriteLine), or just the bytes (Append), at the handle's sequential
    // position: 1 when opened, and moved past the bytes of every read or write on the handle.
    bool WriteLine(int handle, std::string_view text);
    bool Append(int handle, std::string_view bytes);

    // The length in bytes, pending writes included; -1 on failure.
    std::int64_t Length(int handle);

    // Pending writes to the host (Flush), and on to the disk (Sync, fsync).
    bool Flush(int handle);
    bool Sync(int handle);
    // fsync of the directory that holds the file `name` (the file itself need not exist). Windows
    // cannot sync a folder; there every rename is written through instead, and this only checks
    // that the folder is there.
    bool SyncDirectoryOf(std::string_view name);

    // Writes what is pending and closes; closing a handle that is not open does nothing.
    bool Close(int handle);
    bool CloseAll();

    // Cuts the open file to no bytes; the handle stays open (and its lock held).
    bool Truncate(int handle);

    // Both names resolved as above; an existing `to` (in any case) is replaced.
    bool Rename(std::string_view from, std::string_view to);
    // Swaps two existing files' names in one step where the host offers it.
    ExchangeResult Exchange(std::string_view first, std::string_view second);
    bool Remove(std::string_view name);
    // Removes the name that the open handle's file was opened by, while the handle stays open
    // (and its lock held), so that no other file that took the name meanwhile is removed: when
    // the name is missing or stands for another file now, nothing is removed, and that is no
    // failure.
    bool RemoveName(int handle);
    // Removes the file `name`, if there is one, as a leftover that matters to nobody: asks
    // neither the fault hook nor the trap, and a failure is let be.
    void Discard(std::string_view name);

    // Replacing a file whole, its previous version kept under a backup name, so that whatever
    // moment the work is stopped at (a kill, a power cut, a full disk) the file's name holds
    // the previous file or the new one, whole, and the backup's name the old backup or the
    // previous file (or nothing, when there was no file to keep).
    //
    // CreateReplacement opens a new, empty temporary file for the new bytes, for reading and
    // writing, beside the file `name`: where `name` is a symbolic link, beside the file it
    // leads to, which is the file replaced (the link stays as it is). The backup takes the last
    // part of `backup`, also beside that file. The temporary names are the backup's with its
    // extension made $$$ (the new file), $B$ (the previous file on its way to the backup's name)
    // and $O$ (the old backup, until the new names are on the disk), each found ignoring case;
    // one left by a replacement that was stopped is removed first (never followed, if a link).
    // The new file gets the previous file's permissions.
    //
    // PutReplacementInPlace writes what is pending, syncs the new file and closes the handle;
    // then the previous file gets a second name (a hard link; a copy, synced, where the host has
    // none), which takes the backup's name in one step (swapped with the old backup where the
    // host offers it), the new file takes the file's name in one step, and the folder is synced.
    // True when all that was done; the old backup is then removed as Discard removes a file.
    // False when a step failed (through the trap): the file and the backup are then as they
    // were, and the temporary files removed as Discard does; putting the names back asks
    // neither the fault hook nor the trap either.
    //
    // Closing the handle instead gives the replacement up: the temporary file is removed.
    int CreateReplacement(std::string_view name, std::string_view backup);
    bool PutReplacementInPlace(int handle);

private:
    struct Handle;
    struct Replacement;
    enum class Need { Any, Reading, Writing };

    template <class Op>
    bool Attempt(Op op);
    int Hook(FileOp op, const std::string& hostPath) const;
    int Resolve(std::string_view name, HostName& out) const;
    int OpenWith(std::string_view name, unsigned flags, bool mustExist, unsigned mode = 0666);
    int LockedOpen(std::string_view name, bool& heldElsewhere, FileMode mode, bool empty);
    int Adopt(std::intptr_t fd, std::string hostPath, unsigned flags, bool created);
    Handle* Find(int handle);
    Handle* Usable(int handle, Need need, std::int64_t position = 1);
    bool WritePending(Handle& h);
    bool WriteThrough(Handle& h, std::int64_t offset, std::string_view bytes);
    int ReadAll(Handle& h, std::int64_t offset, char* into, std::size_t count, std::size_t& got) const;
    bool FillReadBuffer(Handle& h, std::int64_t offset);
    bool TurnNames(Replacement& r);
    bool SecondName(Replacement& r, const std::string& from, const std::string& to);
    bool CopyInFolder(Replacement& r, const std::string& from, const std::string& to);
    ExchangeResult ExchangeInFolder(Replacement& r, const std::string& first, const std::string& second);
    bool RenameInFolder(Replacement& r, const std::string& from, const std::string& to);
    bool RemoveInFolder(Replacement& r, const std::string& leaf);
    bool SyncFolder(Replacement& r);

    int lastFailure_ = 0;
    std::string root_;
    std::string base_ = ".";
    DiskTrap trap_;
    FaultHook hook_;
    std::vector<std::unique_ptr<Handle>> handles_;  // handle k at index k - 1; null when free
};
