#pragma once

#include <string_view>

#include "platform/HostPath.h"

// Whether the base of a file name (in capitals, without its extension) names a device rather
// than a file: AUX, CLOCK$, COM, CON, LPT, NUL and PRN on every host, compared with the whole
// base; on Windows also COM1 to COM9 and LPT1 to LPT9, which there name a port whatever the
// extension (elsewhere they are ordinary names).
bool IsDeviceName(std::string_view base, PathStyle style = kHostPathStyle);
