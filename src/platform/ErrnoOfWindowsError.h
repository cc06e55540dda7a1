// Windows error codes (GetLastError) as errno values, so that the file layer has one currency of
// errors on both hosts and one table (DosErrorOfErrno) turns them into DOS error numbers. Each
// code is given the errno that Linux gives for the same situation, so that a failure shows the
// same DOS error number on both hosts. Host-independent, so that it is tested on any host; the
// codes are Windows' own numbers (checked against <windows.h> where that is at hand).
#pragma once

namespace windows_error {
inline constexpr unsigned long kInvalidFunction = 1;
inline constexpr unsigned long kFileNotFound = 2;
inline constexpr unsigned long kPathNotFound = 3;
inline constexpr unsigned long kTooManyOpenFiles = 4;
inline constexpr unsigned long kAccessDenied = 5;
inline constexpr unsigned long kInvalidHandle = 6;
inline constexpr unsigned long kNotEnoughMemory = 8;
inline constexpr unsigned long kOutOfMemory = 14;
inline constexpr unsigned long kInvalidDrive = 15;
inline constexpr unsigned long kNotSameDevice = 17;
inline constexpr unsigned long kWriteProtect = 19;
inline constexpr unsigned long kBadUnit = 20;
inline constexpr unsigned long kNotReady = 21;
inline constexpr unsigned long kCrc = 23;
inline constexpr unsigned long kSeek = 25;
inline constexpr unsigned long kSectorNotFound = 27;
inline constexpr unsigned long kWriteFault = 29;
inline constexpr unsigned long kReadFault = 30;
inline constexpr unsigned long kGenFailure = 31;
inline constexpr unsigned long kSharingViolation = 32;
inline constexpr unsigned long kLockViolation = 33;
inline constexpr unsigned long kHandleDiskFull = 39;
inline constexpr unsigned long kNotSupported = 50;
inline constexpr unsigned long kBadNetPath = 53;
inline constexpr unsigned long kNetNameDeleted = 64;
inline constexpr unsigned long kBadNetName = 67;
inline constexpr unsigned long kFileExists = 80;
inline constexpr unsigned long kInvalidParameter = 87;
inline constexpr unsigned long kDiskFull = 112;
inline constexpr unsigned long kCallNotImplemented = 120;
inline constexpr unsigned long kInvalidName = 123;
inline constexpr unsigned long kDirNotEmpty = 145;
inline constexpr unsigned long kBadPathName = 161;
inline constexpr unsigned long kAlreadyExists = 183;
inline constexpr unsigned long kFilenameExcedRange = 206;
inline constexpr unsigned long kDirectory = 267;
inline constexpr unsigned long kDeletePending = 303;
inline constexpr unsigned long kNoMediaInDrive = 1112;
inline constexpr unsigned long kIoDevice = 1117;
inline constexpr unsigned long kTooManyLinks = 1142;
inline constexpr unsigned long kDeviceNotConnected = 1167;
inline constexpr unsigned long kDiskQuotaExceeded = 1295;
inline constexpr unsigned long kPrivilegeNotHeld = 1314;
inline constexpr unsigned long kCantResolveFilename = 1921;
}  // namespace windows_error

// A code not listed gives EPROTO, which no table knows: a path/file access error (75).
int ErrnoOfWindowsError(unsigned long code);

// Whether the code means that another program holds the file open for a moment (a sharing or a
// lock violation): such a call is tried again for a while before it counts as failed.
bool IsBusyWindowsError(unsigned long code);
