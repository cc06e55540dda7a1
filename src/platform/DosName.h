// A DOS-style file name taken apart, before anything on the host is looked at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The parts of a name such as C:\RECORDS\JONES.MRV, records/Jones.mrv or ..\x.mrv. "\" and "/"
// both separate. A drive letter or a leading separator starts at the drive root; any other name
// starts at the base directory. "." parts are dropped and ".." takes the previous directory
// away; at the drive root ".." stays at the root, while a name relative to the base directory
// keeps its leading ".." parts as Up. The texts are UTF-8, ready for the host.
struct DosName {
    bool FromRoot = false;
    char Drive = 0;                  // the drive letter, in capitals; 0 when none is given
    int Up = 0;                      // levels above the base directory (relative names only)
    std::vector<std::string> Dirs;   // the directories to go through, in order
    std::string Leaf;                // the last part; empty when the name ends in a directory

    bool operator==(const DosName&) const = default;
};

// `name` is code page 437 text.
DosName SplitDosName(std::string_view name);
