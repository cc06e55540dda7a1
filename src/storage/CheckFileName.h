#pragma once

#include <string_view>

// Checks every character of a typed file name: -1 when one is not allowed, otherwise the
// position (from 1) of the last "/", ":" or "\", or 0 when there is none.
int CheckFileName(std::string_view text);
