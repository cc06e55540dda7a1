// The family file reader's first part: the file opened and judged, nothing else touched.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/RecordSections.h"

struct Program;

// Whether the bytes read from the start of a family file of `length` bytes (its first three
// sections for the highest topic, or all of a shorter file) are a family file the program can
// work on: sections 1 to 3 sound (UsableSections), and every memo position in section 4 of
// this file. With `faults`, everything at fault is told there, each bad position at its own
// offset.
bool UsableFamilyFile(std::string_view bytes, std::int64_t length, std::vector<FileFault>* faults = nullptr);

// Opens FamilyFileName for reading and judges it, as OpenFamilyFile does and with the same
// notices, without making the work file or changing the record. Returns the open handle, with
// `bytes` its first three sections where they lie in the file's buffer (valid until the next
// call on the handle); or 0 when the file is missing or unreadable (LastError says why) or is
// refused (MatchGrid (47, 47) is then 0, and `faults`, when given, tells why).
int ReadFamilyFile(Program& p, std::string_view& bytes, std::vector<FileFault>* faults = nullptr);
