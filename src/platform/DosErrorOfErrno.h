// Host errors (errno values) as DOS error numbers: the one place where they are decided, for
// both hosts (the Windows file calls hand their errors on as errno values, ErrnoOfWindowsError).
#pragma once

// A missing directory on the way is ENOTDIR (76, path not found), so that ENOENT means the file
// itself (53, file not found). Any errno not listed is a path/file access error (75).
int DosErrorOfErrno(int hostErrno);
