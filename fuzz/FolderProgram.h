// A program on the headless console whose files live in one host folder, as the shell sets it
// up for a family: the file names made from a typed name, the colours chosen, and a disk error
// trap that stops the process, since nothing in the folder is expected to fail.
#pragma once

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/Program.h"

struct FolderProgram {
    HeadlessConsole con;
    Files files;
    Clock clock;
    Printer printer;  // default settings: both ports off
    Program p{con, files, clock, printer};

    // `typed` is the file name as the user types it (JONES gives JONES.MRV).
    FolderProgram(const std::string& folder, const std::string& typed);
};

// Writes a printed report to stderr and aborts, so that the fuzzer records the input.
[[noreturn]] void Fail(const std::string& what);

// The folder for this process's files: made once, in /dev/shm when there is one (the files
// then never leave memory), removed at exit.
const std::string& ScratchFolder();
// The names in a folder, sorted; and each file removed.
std::vector<std::string> FolderNames(const std::string& folder);
void EmptyFolder(const std::string& folder);
// A whole file's bytes, or the bytes written as a whole file.
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);
