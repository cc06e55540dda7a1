// windows.h as the Windows files of the program take it: without its min and max macros (which
// would break std::min and std::max) and without the parts that none of them uses.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
