// The errno values the tests hand to the fault hook, on every host. Windows' C library lacks
// some of POSIX's: there they stand for one that the error table takes the same way.
#pragma once

#include <cerrno>

#ifndef ENOMEDIUM
#define ENOMEDIUM ENXIO  // no medium: drive not ready (71), as ENXIO is
#endif
#ifndef EDQUOT
#define EDQUOT ENOSPC  // over the quota: disk full (61), as ENOSPC is
#endif
