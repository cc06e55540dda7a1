// A family file read for a command of the command line: with the program's own reader and
// judge, on a program without a terminal (a headless console that holds no keys, both printer
// ports off), and without the work file that the screen makes beside a family, so that a
// command never changes anything in the family's folder, nor meets another copy of the program
// working there.
#pragma once

#include <string>

#include "cli/CommandRun.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/Program.h"

struct FamilyForCommand {
    FamilyForCommand();
    FamilyForCommand(const FamilyForCommand&) = delete;
    FamilyForCommand& operator=(const FamilyForCommand&) = delete;

    HeadlessConsole con;
    Files files;
    Clock clock;
    Printer printer;  // default settings: both ports off
    Program p{con, files, clock, printer};
    // The DOS error number of the first file operation that failed (0: none). No trap asks a
    // user: every failure is given up at once and noted here.
    int Failure = 0;
    std::string Path;  // the family file as the command line named it
};

// Reads the family file at the host path `path`: the record (entries, marks, memo positions)
// and the view state, with the file kept open for reading (FamilyFile) for the memos. False,
// with one line on run.Err that names the file and what is wrong, when the file cannot be read
// or is not a family file the program can use.
bool ReadFamilyForCommand(FamilyForCommand& f, const std::string& path, CommandRun& run);

// The line that tells that the file failed, by its error number: "PATH: what".
std::string FileFailure(const std::string& path, int dosError);
