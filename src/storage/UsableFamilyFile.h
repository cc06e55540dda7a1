#pragma once

#include <cstdint>
#include <string_view>

// Whether the bytes read from the start of a family file of `length` bytes are a family file
// the program can work on: sections 1 to 3 sound (UsableSections), and every memo position of
// section 3 either 0 or within this file's section 4. `bytes` holds at least sections 1 to 3
// when they are there; a shorter run of bytes is refused.
bool UsableFamilyFile(std::string_view bytes, std::int64_t length);
