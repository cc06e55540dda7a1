// A family file read for a command of the command line, through the program's own reader, on a
// program without a terminal: nothing asks a user, and nothing is written into the family file
// or beside it. The reader's work file goes into a private folder of its own under TMPDIR (or
// /tmp), removed again with the object, so that a command never touches the work file, the
// lock or the recovery of a copy of the program working in the family's folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/Program.h"

struct CommandRun;

struct CommandFamily {
    CommandFamily();
    ~CommandFamily();
    CommandFamily(const CommandFamily&) = delete;
    CommandFamily& operator=(const CommandFamily&) = delete;

    // The lines of the memo of (person, topic), up to the last that is not empty (an empty list
    // when the pair has no memo or only empty lines). False, with `lines` empty, when the memo
    // cannot be read.
    bool MemoLines(int person, int topic, std::vector<std::string>& lines);

    HeadlessConsole Con;
    Files Disk;
    Clock Time;
    Printer Lpt;  // both ports off
    Program P{Con, Disk, Time, Lpt};
    std::string WorkFolder;  // the host folder of the reader's work file
};

// Reads the family file at the host path `path` (as the command line gives it). Null when it
// cannot be read: one line on run.Err then says so, "mrvn COMMAND: PATH: what is wrong", and
// run.Status is BadInput.
std::unique_ptr<CommandFamily> ReadFamilyForCommand(CommandRun& run, const std::string& command, const std::string& path);

// The message line for a problem with a file: "mrvn COMMAND: PATH: WHAT".
std::string CommandProblem(const std::string& command, const std::string& path, const std::string& what);
