/*
 * Tells device names from file names by exact, case-sensitive comparison.
 */
#include "storage/IsDeviceName.h"

bool IsDeviceName(std::string_view base, PathStyle style) {
    for (const char* device : {"AUX", "CLOCK$", "COM", "CON", "LPT", "NUL", "PRN"})
        if (base == device) return true;
    // COM1 passes; COM0 fails on its digit, COM10 on its length.
    const bool port = base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
    return style == PathStyle::Windows && port;
}
