#include "platform/DosErrorOfErrno.h"

#include <cerrno>

namespace {

struct ErrorMapping {
    int HostErrno;
    int DosError;
};
constexpr ErrorMapping kDosErrors[] = {
    {ENOENT, 53},                                  // file not found
    {ENOTDIR, 76},                                 // path not found
    {ENOSPC, 61},    {EFBIG, 61},                  // disk full; a short write counts as ENOSPC
#ifdef EDQUOT
    {EDQUOT, 61},
#endif
#ifdef ENOMEDIUM
    {ENOMEDIUM, 71},
#endif
    {ENXIO, 71},     {ENODEV, 71},                 // drive not ready
    {EACCES, 70},    {EPERM, 70},  {EROFS, 70},    // permission denied
    {EIO, 57},                                     // device I/O error
    {ENAMETOOLONG, 64}, {EINVAL, 64},              // bad file name
    {EMFILE, 67},    {ENFILE, 67},                 // too many files
    {EISDIR, 75},    {ELOOP, 75},  {EEXIST, 75},   // path/file access error
};
constexpr int kOtherDosError = 75;

}  // namespace

int DosErrorOfErrno(int hostErrno) {
    for (const ErrorMapping& m : kDosErrors)
        if (m.HostErrno == hostErrno) return m.DosError;
    return kOtherDosError;
}
