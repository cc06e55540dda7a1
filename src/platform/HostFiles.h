// The host's own file calls, each a small step, so that the file layer built on them (Files,
// FileLookup, OutputFile) is one and the same on every host. Each host has its form in
// posix/HostFiles.cpp or windows/HostFiles.cpp.
//
// Every call returns 0 or an errno: the POSIX form passes the host's on, the Windows form
// translates its error codes with ErrnoOfWindowsError, so that one table (DosErrorOfErrno)
// turns every failure into a DOS error number. Host paths are UTF-8; the Windows form hands
// them to the wide (UTF-16) calls. No call waits for another program: an open never waits for
// a pipe's writer (unless asked to, kMayWait), and a lock is taken or refused at once. Where
// Windows refuses for a moment a file that another program holds open (a sharing or lock
// violation), the call is tried again for a short while first (SetBusyWait).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace host {

// An open file: a file descriptor, or a Windows HANDLE.
using File = std::intptr_t;
inline constexpr File kNoFile = -1;

enum OpenFlags : unsigned {
    kRead = 1,
    kWrite = 2,
    kReadWrite = kRead | kWrite,
    kCreate = 4,     // made when missing
    kNew = 8,        // made, and only made: an existing name fails with EEXIST
    kEmpty = 16,     // an existing plain file is cut to no bytes
    kNoFollow = 32,  // a symbolic link as the last part fails with ELOOP
    kMayWait = 64,   // the open may wait (a pipe without a writer), for a name the user chose
};

// What a name is. Link: a symbolic link (on Windows a symbolic link or a junction), seen only
// when links are not followed. Other: a pipe, a device, a socket.
enum class Kind { File, Directory, Link, Other };

// Which file an open file or a name is, on which volume; equal identities are the same file.
struct Identity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    bool operator==(const Identity&) const = default;
};

struct Status {
    Kind Type = Kind::Other;
    Identity Id;
    std::int64_t Size = 0;
    std::uint64_t Links = 1;    // how many names the file has
    unsigned Permissions = 0;   // the permission bits (0777); 0 where the host has none
};

// A folder whose entries the calls below take by their last part alone. The POSIX form holds
// the folder open, so that every name changes in that folder even if the folder is renamed
// meanwhile; the Windows form names it by its path.
class Folder {
public:
    Folder() = default;
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int Open(const std::string& path);
    const std::string& Path() const { return path_; }
    std::intptr_t Native() const { return native_; }

private:
    std::string path_;
    std::intptr_t native_ = -1;
};

// In the calls below `in` is the folder that holds `name`, `name` then being a last part; or
// null, and `name` a whole host path.

// Opens without any check of what the name is (Status tells). The file is shared: others may
// read, write, rename and remove it meanwhile, as on POSIX. `permissions` are those of a file
// that the call makes (before the host's umask); Windows has none.
int Open(const Folder* in, const std::string& name, unsigned flags, unsigned permissions, File& file);
// After the caller has seen that an open file is a plain one: reads and writes may wait again.
int FinishOpen(File file);
// 0 or the errno of the close; closing kNoFile does nothing.
int Close(File file);

int StatusOf(File file, Status& status);
// ENOENT when the name is missing; with `follow`, of the file a symbolic link leads to.
int StatusOfName(const Folder* in, const std::string& name, bool follow, Status& status);
// Whether `dir` holds an entry named `part` (0; ENOENT when not), the host's own spelling of it
// into `spelt` (the same as `part`, or on a host whose names ignore case the entry's own), and
// what it is (links not followed).
int EntryIn(const std::string& dir, const std::string& part, std::string& spelt, Kind& kind);
// Each name in `dir` (without "." and ".."), until `each` returns false.
int ListFolder(const std::string& dir, const std::function<bool(const std::string&)>& each);
// The file that `path` leads to through symbolic links, into `real` (`path` itself when it is
// no link; the path of the file it would make when it leads nowhere). ELOOP for a circle of
// links, EISDIR when it leads to something other than a plain file.
int RealPathOf(const std::string& path, std::string& real);

// One read or write at `offset`; a read gives got == 0 at the end of the file, a write may take
// fewer bytes than given (a filling disk).
int ReadAt(File file, std::int64_t offset, char* into, std::size_t count, std::size_t& got);
int WriteAt(File file, std::int64_t offset, const char* bytes, std::size_t count, std::size_t& wrote);
// One read from where the file stands (a pipe too), moving on past the bytes read.
int ReadOn(File file, char* into, std::size_t count, std::size_t& got);
int LengthOf(File file, std::int64_t& length);
int SyncFile(File file);
int CutToEmpty(File file);
// The file's permission bits (POSIX). Windows has no mode bits: a file in the user's own folders
// is the user's by the folder's access list, so this does nothing there.
int SetPermissions(File file, unsigned permissions);
// An exclusive lock held as long as the file stays open, taken without waiting: `heldElsewhere`
// (and 0) when another open file holds it, in this program or another.
int LockWithoutWaiting(File file, bool& heldElsewhere);

// `to` replaced if it exists; on Windows written through (the nearest to a synced folder).
int Rename(const Folder* in, const std::string& from, const std::string& to);
// EEXIST when `to` exists (of any kind), whatever appears meanwhile.
int RenameNoReplace(const std::string& from, const std::string& to);
// Swaps two names in one step: ENOSYS, EINVAL or EOPNOTSUPP where the host cannot.
int Exchange(const Folder* in, const std::string& first, const std::string& second);
// A second name (a hard link): EPERM, EOPNOTSUPP, ENOSYS, EMLINK or EXDEV where the file
// cannot have one there.
int Link(const Folder* in, const std::string& from, const std::string& to);
int Remove(const Folder* in, const std::string& name);
// Removes the name `path` of the open file `file`, whose handle stays open (and its lock held);
// the name is free at once for a new file.
int RemoveOpen(File file, const std::string& path);
// The folder's entries to the disk (POSIX fsync of the folder). Windows cannot sync a folder:
// there every rename is written through instead, and this does nothing.
int SyncFolder(const Folder& folder);
int SyncFolderAt(const std::string& dir);

// How long a Windows call waits in all for a file that another program holds open for a
// moment, and how long between tries (1 s and 50 ms unless set); POSIX never needs it.
void SetBusyWait(std::chrono::milliseconds total, std::chrono::milliseconds step);

}  // namespace host
