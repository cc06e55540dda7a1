#include "platform/ErrnoOfWindowsError.h"

#include <cerrno>

namespace {

using namespace windows_error;

struct ErrorMapping {
    unsigned long Code;
    int Errno;
};
// The errno that Linux gives in the same situation, and through it the DOS error number.
constexpr ErrorMapping kErrnos[] = {
    {kFileNotFound, ENOENT},         {kDeletePending, ENOENT},      // 53: the name is gone
    {kPathNotFound, ENOTDIR},        {kInvalidDrive, ENOTDIR},      // 76: no such folder or drive
    {kDirectory, ENOTDIR},           {kBadNetPath, ENOTDIR},   {kBadNetName, ENOTDIR},
    {kDiskFull, ENOSPC},             {kHandleDiskFull, ENOSPC}, {kDiskQuotaExceeded, ENOSPC},  // 61
    {kNotReady, ENXIO},              {kNoMediaInDrive, ENXIO},  {kDeviceNotConnected, ENXIO},  // 71
    {kBadUnit, ENODEV},
    {kAccessDenied, EACCES},         {kWriteProtect, EROFS},    {kPrivilegeNotHeld, EPERM},    // 70
    {kCrc, EIO},        {kSeek, EIO},       {kSectorNotFound, EIO},  {kWriteFault, EIO},       // 57
    {kReadFault, EIO},  {kGenFailure, EIO}, {kIoDevice, EIO},        {kNetNameDeleted, EIO},
    {kInvalidName, EINVAL},          {kBadPathName, EINVAL},    {kInvalidParameter, EINVAL},   // 64
    {kFilenameExcedRange, ENAMETOOLONG},
    {kTooManyOpenFiles, EMFILE},                                                               // 67
    {kNotEnoughMemory, ENOMEM},      {kOutOfMemory, ENOMEM},
    {kSharingViolation, EBUSY},      {kLockViolation, EBUSY},                                  // 75
    {kFileExists, EEXIST},           {kAlreadyExists, EEXIST},
    {kDirNotEmpty, ENOTEMPTY},
    {kCantResolveFilename, ELOOP},
    {kInvalidHandle, EBADF},
    // What a volume without hard links, or a call that the host lacks, answers.
    {kInvalidFunction, EOPNOTSUPP},  {kNotSupported, EOPNOTSUPP}, {kCallNotImplemented, ENOSYS},
    {kTooManyLinks, EMLINK},         {kNotSameDevice, EXDEV},
};

}  // namespace

int ErrnoOfWindowsError(unsigned long code) {
    for (const ErrorMapping& m : kErrnos)
        if (m.Code == code) return m.Errno;
    return EPROTO;
}

bool IsBusyWindowsError(unsigned long code) { return code == kSharingViolation || code == kLockViolation; }
