// The file calls on Windows: every name through the wide (UTF-16) calls, every file a HANDLE
// (never the C library's, so that nothing is ever opened in text mode), shared for reading,
// writing and removal as POSIX shares every file.
#include "platform/HostFiles.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ErrnoOfWindowsError.h"
#include "platform/HostPath.h"
#include "platform/windows/WideText.h"

namespace host {

namespace {

static_assert(windows_error::kFileNotFound == ERROR_FILE_NOT_FOUND && windows_error::kPathNotFound == ERROR_PATH_NOT_FOUND &&
              windows_error::kSharingViolation == ERROR_SHARING_VIOLATION &&
              windows_error::kLockViolation == ERROR_LOCK_VIOLATION && windows_error::kDiskFull == ERROR_DISK_FULL &&
              windows_error::kHandleDiskFull == ERROR_HANDLE_DISK_FULL && windows_error::kNotReady == ERROR_NOT_READY &&
              windows_error::kAccessDenied == ERROR_ACCESS_DENIED && windows_error::kWriteProtect == ERROR_WRITE_PROTECT &&
              windows_error::kInvalidName == ERROR_INVALID_NAME &&
              windows_error::kFilenameExcedRange == ERROR_FILENAME_EXCED_RANGE &&
              windows_error::kTooManyOpenFiles == ERROR_TOO_MANY_OPEN_FILES &&
              windows_error::kAlreadyExists == ERROR_ALREADY_EXISTS && windows_error::kFileExists == ERROR_FILE_EXISTS &&
              windows_error::kIoDevice == ERROR_IO_DEVICE && windows_error::kCrc == ERROR_CRC &&
              windows_error::kGenFailure == ERROR_GEN_FAILURE && windows_error::kNotSupported == ERROR_NOT_SUPPORTED &&
              windows_error::kInvalidFunction == ERROR_INVALID_FUNCTION &&
              windows_error::kTooManyLinks == ERROR_TOO_MANY_LINKS && windows_error::kNotSameDevice == ERROR_NOT_SAME_DEVICE &&
              windows_error::kDirectory == ERROR_DIRECTORY && windows_error::kDeletePending == ERROR_DELETE_PENDING &&
              windows_error::kNoMediaInDrive == ERROR_NO_MEDIA_IN_DRIVE &&
              windows_error::kCantResolveFilename == ERROR_CANT_RESOLVE_FILENAME,
              "the table's codes are Windows' own");

// FileDispositionInfoEx (Windows 10 1607 and later), which MinGW's headers declare only for a
// later _WIN32_WINNT than the one the program is built for; older hosts refuse it.
constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
// FileRenameInfoEx and its flags FILE_RENAME_FLAG_REPLACE_IF_EXISTS, _POSIX_SEMANTICS, likewise.
constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 1;
constexpr DWORD kRenamePosixSemantics = 2;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::atomic<long long> busyTotalMs{1000};
std::atomic<long long> busyStepMs{50};

HANDLE Handle(File file) { return reinterpret_cast<HANDLE>(file); }
File FileOf(HANDLE h) { return reinterpret_cast<File>(h); }

int LastErrno() { return ErrnoOfWindowsError(GetLastError()); }

// A host path for the wide calls: ENOENT for no name, EINVAL for one that is not UTF-8 or holds
// a NUL (a name that no file has).
int Wide(const std::string& utf8, std::wstring& out) {
    out.clear();
    if (utf8.empty()) return ENOENT;
    std::optional<std::wstring> wide = WideOf(utf8);
    if (!wide) return EINVAL;
    out = std::move(*wide);
    return 0;
}

// A name the host gave back, as UTF-8; false for one that is not proper UTF-16 (a lone
// surrogate).
bool Narrow(const wchar_t* wide, std::size_t length, std::string& out) {
    std::optional<std::string> utf8 = Utf8Of(std::wstring_view(wide, length));
    out = utf8.value_or(std::string());
    return utf8.has_value();
}

std::string PathIn(const Folder* in, const std::string& name) { return in != nullptr ? InFolder(in->Path(), name) : name; }

// Runs `call` (true when it succeeded) again while it fails because another program holds the
// file for a moment, up to the busy wait in all; the last error stays as the call left it.
template <class Call>
bool WhileBusy(Call call) {
    const auto total = std::chrono::milliseconds(busyTotalMs.load());
    const auto step = std::chrono::milliseconds(busyStepMs.load());
    const auto until = std::chrono::steady_clock::now() + total;
    for (;;) {
        if (call()) return true;
        const DWORD error = GetLastError();
        if (!IsBusyWindowsError(error) || std::chrono::steady_clock::now() >= until) {
            SetLastError(error);
            return false;
        }
        std::this_thread::sleep_for(step);
    }
}

bool IsDirectoryName(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A reparse point that stands for another name: a symbolic link or a junction (not, say, a file
// kept in the cloud, which is a plain file to its user).
bool IsLinkTag(DWORD tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

Kind KindOfAttributes(DWORD attributes, DWORD reparseTag) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkTag(reparseTag)) return Kind::Link;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Kind::Directory;
    return Kind::File;
}

// Opens a name for looking at it (or, with DELETE, for removing it): never waits for a file
// that another program holds, since these rights do not conflict with sharing.
HANDLE OpenForAttributes(const std::wstring& path, DWORD access, bool follow) {
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

// The name of a file on its way out, beside it: the name of a file marked for deletion stays
// taken until its last handle is closed, unless the volume offers POSIX semantics.
std::string AsideName(const std::string& path) {
    std::random_device seed;
    std::mt19937 pick(seed());
    return InFolder(FolderOf(path), ".mrvn-removed-" + std::to_string(pick()));
}

bool MarkForDeletion(HANDLE h, bool on) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = on ? TRUE : FALSE;
    return SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// The path as the NT calls take it (\??\C:\x, \??\UNC\server\share\x).
bool NtPathOf(const std::wstring& path, std::wstring& nt) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return false;
    std::wstring full(n, L'\0');
    const DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return false;
    full.resize(got);
    if (full.starts_with(L"\\\\?\\")) nt = L"\\??\\" + full.substr(4);
    else if (full.starts_with(L"\\\\")) nt = L"\\??\\UNC\\" + full.substr(2);
    else nt = L"\\??\\" + full;
    return true;
}

// Renames the file open as `h` (with DELETE access) to `to`, through the handle, so that the
// file renamed is the one open whatever took its name meanwhile. `flags` 0: the classic rename,
// which never replaces; otherwise FileRenameInfoEx with these flags.
bool RenameByHandle(HANDLE h, const std::wstring& to, DWORD flags) {
    std::wstring nt;
    if (!NtPathOf(to, nt)) return false;
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nt.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    if (flags != 0) rename->Flags = flags;
    else rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nt.size() * sizeof(wchar_t));
    std::copy(nt.begin(), nt.end(), rename->FileName);
    const auto kind = flags != 0 ? kRenameInfoEx : FileRenameInfo;
    return SetFileInformationByHandle(h, kind, rename, static_cast<DWORD>(buffer.size())) != 0;
}

// Moves the file open as `h` (on the name `path`, with DELETE access) out of the way under a
// name of its own and marks it for deletion once its last handle is closed; `aside` its new
// name. The name `path` is free then.
int SetAside(HANDLE h, const std::string& path, std::wstring& aside) {
    std::wstring from;
    if (const int e = Wide(path, from)) return e;
    if (const int e = Wide(AsideName(path), aside)) return e;
    if (!RenameByHandle(h, aside, 0)) return LastErrno();
    if (MarkForDeletion(h, true)) return 0;
    const int e = LastErrno();
    RenameByHandle(h, from, 0);
    return e;
}

// Removes the name of the file open as `h` (opened with DELETE access) while handles on it stay
// open: at once where the volume offers POSIX semantics; otherwise (older Windows, FAT, Wine) it
// is set aside first.
int DeleteByHandle(HANDLE h, const std::string& path) {
    FILE_DISPOSITION_INFO_EX now{};
    now.Flags = FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS;
    if (SetFileInformationByHandle(h, kDispositionInfoEx, &now, sizeof now)) return 0;
    std::wstring aside;
    if (SetAside(h, path, aside) == 0) return 0;
    return MarkForDeletion(h, true) ? 0 : LastErrno();
}

// A rename over a file that is open (by the program itself: the family file that a save
// replaces) fails with ERROR_ACCESS_DENIED under the classic semantics, whatever the sharing.
// Then the POSIX rename does it in one step where the volume offers it; otherwise the open file
// is set aside first and the new one takes its name, for which the name is missing for a moment
// (the caller's backup holds the previous file by then), and the open file comes back if the
// new one cannot take the name.
int RenameOverOpen(const std::wstring& from, const std::string& toPath, const std::wstring& to) {
    HANDLE source = OpenForAttributes(from, DELETE | SYNCHRONIZE, false);
    if (source == INVALID_HANDLE_VALUE) return LastErrno();
    int e = 0;
    if (!RenameByHandle(source, to, kRenameReplaceIfExists | kRenamePosixSemantics)) {
        HANDLE target = OpenForAttributes(to, DELETE, false);
        if (target == INVALID_HANDLE_VALUE) {
            e = LastErrno();
        } else {
            std::wstring aside;
            e = SetAside(target, toPath, aside);
            if (e == 0 && !RenameByHandle(source, to, 0)) {
                e = LastErrno();
                MarkForDeletion(target, false);
                RenameByHandle(target, to, 0);
            }
            CloseHandle(target);
        }
    }
    CloseHandle(source);
    return e;
}

}  // namespace

Folder::~Folder() = default;

int Folder::Open(const std::string& path) {
    path_ = path;
    std::wstring wide;
    if (const int e = Wide(path, wide)) return e;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

int Open(const Folder* in, const std::string& name, unsigned flags, unsigned, File& file) {
    file = kNoFile;
    std::wstring path;
    if (const int e = Wide(PathIn(in, name), path)) return e;
    DWORD access = 0;
    if ((flags & kRead) != 0) access |= GENERIC_READ;
    if ((flags & kWrite) != 0) access |= GENERIC_WRITE;
    const DWORD disposition = (flags & kNew) != 0 ? CREATE_NEW : (flags & kCreate) != 0 ? OPEN_ALWAYS : OPEN_EXISTING;
    const DWORD attributes = FILE_ATTRIBUTE_NORMAL | ((flags & kNoFollow) != 0 ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE h = INVALID_HANDLE_VALUE;
    // Without the right to remove (DELETE), which another program's open that does not share
    // removal would conflict with: RemoveOpen takes it on a handle of its own for a moment.
    WhileBusy([&] {
        h = CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, attributes, nullptr);
        return h != INVALID_HANDLE_VALUE;
    });
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // As POSIX tells it: a folder is no file to open.
        if (error == ERROR_ACCESS_DENIED && IsDirectoryName(path)) return EISDIR;
        return ErrnoOfWindowsError(error);
    }
    file = FileOf(h);
    Status st;
    if ((flags & (kNoFollow | kEmpty)) != 0 && StatusOf(file, st) == 0) {
        if ((flags & kNoFollow) != 0 && st.Type == Kind::Link) {
            CloseHandle(h);
            file = kNoFile;
            return ELOOP;
        }
        if ((flags & kEmpty) != 0 && st.Type == Kind::File && st.Size > 0)
            if (const int e = CutToEmpty(file)) {
                CloseHandle(h);
                file = kNoFile;
                return e;
            }
    }
    return 0;
}

int FinishOpen(File) { return 0; }

int Close(File file) {
    if (file == kNoFile) return 0;
    return CloseHandle(Handle(file)) ? 0 : LastErrno();
}

int StatusOf(File file, Status& status) {
    status = Status{};
    const HANDLE h = Handle(file);
    if (GetFileType(h) != FILE_TYPE_DISK) {
        status.Type = Kind::Other;  // a console, a pipe, a printer port
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) return LastErrno();
    DWORD tag = 0;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        FILE_ATTRIBUTE_TAG_INFO tagInfo{};
        if (GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tagInfo, sizeof tagInfo)) tag = tagInfo.ReparseTag;
    }
    status.Type = KindOfAttributes(info.dwFileAttributes, tag);
    status.Id = {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    status.Size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    status.Links = info.nNumberOfLinks;
    status.Permissions = 0;
    return 0;
}

int StatusOfName(const Folder* in, const std::string& name, bool follow, Status& status) {
    std::wstring path;
    if (const int e = Wide(PathIn(in, name), path)) return e;
    const HANDLE h = OpenForAttributes(path, FILE_READ_ATTRIBUTES, follow);
    if (h == INVALID_HANDLE_VALUE) return LastErrno();
    const int e = StatusOf(FileOf(h), status);
    CloseHandle(h);
    return e;
}

int EntryIn(const std::string& dir, const std::string& part, std::string& spelt, Kind& kind) {
    // Wildcards would make the look-up a search; no entry is spelt with them.
    if (part.empty() || part.find_first_of("*?") != std::string::npos) return ENOENT;
    std::wstring path;
    if (const int e = Wide(InFolder(dir, part), path)) return e;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return LastErrno();
    FindClose(find);
    if (!Narrow(data.cFileName, wcslen(data.cFileName), spelt)) return ENOENT;
    kind = KindOfAttributes(data.dwFileAttributes, data.dwReserved0);
    return 0;
}

int ListFolder(const std::string& dir, const std::function<bool(const std::string&)>& each) {
    std::wstring pattern;
    if (const int e = Wide(InFolder(dir, "*"), pattern)) return e;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // As POSIX tells it: no such folder (ENOENT), or a file where a folder should be.
        std::wstring folder;
        Wide(dir, folder);
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND ? ENOENT : LastErrno();
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
        return error == ERROR_FILE_NOT_FOUND ? 0 : ErrnoOfWindowsError(error);
    }
    int error = 0;
    for (;;) {
        std::string name;
        const std::wstring_view wide = data.cFileName;
        if (wide != L"." && wide != L".." && Narrow(wide.data(), wide.size(), name) && !each(name)) break;
        if (!FindNextFileW(find, &data)) {
            if (GetLastError() != ERROR_NO_MORE_FILES) error = LastErrno();
            break;
        }
    }
    FindClose(find);
    return error;
}

int RealPathOf(const std::string& path, std::string& real) {
    Status st;
    if (const int e = StatusOfName(nullptr, path, false, st)) {
        if (e != ENOENT) return e;
        real = path;
        return 0;
    }
    if (st.Type != Kind::Link) {
        real = path;
        return st.Type == Kind::File ? 0 : EISDIR;
    }
    std::wstring wide;
    if (const int e = Wide(path, wide)) return e;
    const HANDLE h = OpenForAttributes(wide, FILE_READ_ATTRIBUTES, true);
    if (h == INVALID_HANDLE_VALUE) return LastErrno();
    const int e = StatusOf(FileOf(h), st);
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n >= final.size()) {
        final.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    const int pathError = n == 0 || n >= final.size() ? LastErrno() : 0;
    CloseHandle(h);
    if (e != 0) return e;
    if (pathError != 0) return pathError;
    final.resize(n);
    // \\?\C:\x as C:/x, \\?\UNC\server\share\x as //server/share/x.
    if (final.starts_with(L"\\\\?\\UNC\\")) final = L"\\\\" + final.substr(8);
    else if (final.starts_with(L"\\\\?\\")) final = final.substr(4);
    if (!Narrow(final.data(), final.size(), real)) return EINVAL;
    for (char& c : real)
        if (c == '\\') c = '/';
    return st.Type == Kind::File ? 0 : EISDIR;
}

namespace {

// The position of a read or write, which an OVERLAPPED carries for a synchronous handle too.
OVERLAPPED At(std::int64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return at;
}

}  // namespace

int ReadAt(File file, std::int64_t offset, char* into, std::size_t count, std::size_t& got) {
    got = 0;
    OVERLAPPED at = At(offset);
    DWORD n = 0;
    const auto ask = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(Handle(file), into, ask, &n, &at)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : LastErrno();
    got = n;
    return 0;
}

int WriteAt(File file, std::int64_t offset, const char* bytes, std::size_t count, std::size_t& wrote) {
    wrote = 0;
    OVERLAPPED at = At(offset);
    DWORD n = 0;
    const auto give = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!WriteFile(Handle(file), bytes, give, &n, &at)) return LastErrno();
    wrote = n;
    return 0;
}

int ReadOn(File file, char* into, std::size_t count, std::size_t& got) {
    got = 0;
    DWORD n = 0;
    const auto ask = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (ReadFile(Handle(file), into, ask, &n, nullptr)) {
        got = n;
        return 0;
    }
    // The end of a file, and a pipe whose writer is gone.
    const DWORD error = GetLastError();
    return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? 0 : ErrnoOfWindowsError(error);
}

int LengthOf(File file, std::int64_t& length) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle(file), &size)) return LastErrno();
    length = size.QuadPart;
    return 0;
}

int SyncFile(File file) { return FlushFileBuffers(Handle(file)) ? 0 : LastErrno(); }

int CutToEmpty(File file) {
    FILE_END_OF_FILE_INFO end{};
    return SetFileInformationByHandle(Handle(file), FileEndOfFileInfo, &end, sizeof end) ? 0 : LastErrno();
}

int SetPermissions(File, unsigned) { return 0; }

// A lock on one byte far beyond any data, so that it keeps others from taking the lock and from
// nothing else: Windows' byte-range locks would otherwise keep every other handle from reading
// and writing the bytes locked, where flock only keeps out another flock. LockFile is
// LockFileEx's exclusive lock that fails at once (LOCKFILE_EXCLUSIVE_LOCK |
// LOCKFILE_FAIL_IMMEDIATELY) without an OVERLAPPED, whose completion Wine does not implement.
int LockWithoutWaiting(File file, bool& heldElsewhere) {
    heldElsewhere = false;
    if (LockFile(Handle(file), 0xFFFFFFFEu, 0x7FFFFFFFu, 1, 0)) return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION) return ErrnoOfWindowsError(error);
    heldElsewhere = true;
    return 0;
}

int Rename(const Folder* in, const std::string& from, const std::string& to) {
    std::wstring a, b;
    if (const int e = Wide(PathIn(in, from), a)) return e;
    if (const int e = Wide(PathIn(in, to), b)) return e;
    if (WhileBusy([&] { return MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0; }))
        return 0;
    const DWORD error = GetLastError();
    const DWORD target = GetFileAttributesW(b.c_str());
    if (error != ERROR_ACCESS_DENIED || target == INVALID_FILE_ATTRIBUTES || (target & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        IsDirectoryName(a))
        return ErrnoOfWindowsError(error);
    return RenameOverOpen(a, PathIn(in, to), b);
}

int RenameNoReplace(const std::string& from, const std::string& to) {
    std::wstring a, b;
    if (const int e = Wide(from, a)) return e;
    if (const int e = Wide(to, b)) return e;
    const bool ok = WhileBusy([&] { return MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_WRITE_THROUGH) != 0; });
    return ok ? 0 : LastErrno();
}

int Exchange(const Folder*, const std::string&, const std::string&) { return ENOSYS; }

int Link(const Folder* in, const std::string& from, const std::string& to) {
    std::wstring a, b;
    if (const int e = Wide(PathIn(in, from), a)) return e;
    if (const int e = Wide(PathIn(in, to), b)) return e;
    const bool ok = WhileBusy([&] { return CreateHardLinkW(b.c_str(), a.c_str(), nullptr) != 0; });
    return ok ? 0 : LastErrno();
}

int Remove(const Folder* in, const std::string& name) {
    const std::string path = PathIn(in, name);
    std::wstring wide;
    if (const int e = Wide(path, wide)) return e;
    if (IsDirectoryName(wide)) return EISDIR;
    HANDLE h = INVALID_HANDLE_VALUE;
    WhileBusy([&] {
        h = OpenForAttributes(wide, DELETE, false);
        return h != INVALID_HANDLE_VALUE;
    });
    if (h == INVALID_HANDLE_VALUE) return LastErrno();
    const int e = DeleteByHandle(h, path);
    CloseHandle(h);
    return e;
}

// Through a handle of its own on the name, with the right to remove it, after checking that the
// name still stands for the open file.
int RemoveOpen(File file, const std::string& path) {
    std::wstring wide;
    if (const int e = Wide(path, wide)) return e;
    HANDLE h = INVALID_HANDLE_VALUE;
    WhileBusy([&] {
        h = OpenForAttributes(wide, DELETE | FILE_READ_ATTRIBUTES, false);
        return h != INVALID_HANDLE_VALUE;
    });
    if (h == INVALID_HANDLE_VALUE) return LastErrno();
    Status ours, named;
    int e = StatusOf(file, ours);
    if (e == 0) e = StatusOf(FileOf(h), named);
    if (e == 0 && named.Id != ours.Id) e = ENOENT;
    if (e == 0) e = DeleteByHandle(h, path);
    CloseHandle(h);
    return e;
}

int SyncFolder(const Folder&) { return 0; }

int SyncFolderAt(const std::string& dir) {
    Folder folder;
    return folder.Open(dir);
}

void SetBusyWait(std::chrono::milliseconds total, std::chrono::milliseconds step) {
    busyTotalMs = total.count();
    busyStepMs = step.count();
}

}  // namespace host
