// A family file read for a command of the command line, with the program's own reader, on a
// program of its own that has no screen: a headless console, the files based in the family
// file's folder, a disk error trap that only records the error (nothing asks a user) and both
// printer ports off. Nothing is written, neither into the family file nor beside it: no work
// file is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/Program.h"
#include "storage/RecordSections.h"

struct FamilyForCommand {
    HeadlessConsole Con;
    Files Disk;
    Clock Time;
    Printer Lpt;  // default settings: both ports off
    Program P{Con, Disk, Time, Lpt};
    std::int64_t Length = -1;  // the family file's bytes, once it is read
    std::string Path;          // the family file as the command line named it

    FamilyForCommand();
    FamilyForCommand(const FamilyForCommand&) = delete;
    FamilyForCommand& operator=(const FamilyForCommand&) = delete;

    // Reads the family file at `path` (a path of the host, any name) as the retrieve dialog
    // does: sections 1 to 3 into the record and the view state, the file left open for its
    // memos (P.FamilyFile). Returns an empty text when the reader took it; otherwise why not,
    // as a phrase ("no such file", "not a family file that the program can use"), with what the
    // reader refuses told
    // in `faults` when they are asked for. A memo read later that fails leaves its error in
    // P.LastError.
    std::string Read(const std::string& path, std::vector<FileFault>* faults = nullptr);
};

// What a DOS error number of the file layer means, as a phrase.
std::string DosErrorText(int error);
