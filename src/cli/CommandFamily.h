// A family file read for a command that names itself in its messages (gedcom, genogram): the
// reader of FamilyForCommand, with the memos read as lists of lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/FamilyForCommand.h"

struct CommandRun;

struct CommandFamily : FamilyForCommand {
    // The lines of the memo of (person, topic), up to the last that is not empty (an empty list
    // when the pair has no memo or only empty lines). False, with `lines` empty, when the memo
    // cannot be read.
    bool MemoLines(int person, int topic, std::vector<std::string>& lines);
};

// Reads the family file at the host path `path` (as the command line gives it). Null when it
// cannot be read: one line on run.Err then says so, "mrvn COMMAND: PATH: what is wrong", and
// run.Status is BadInput.
std::unique_ptr<CommandFamily> ReadFamilyForCommand(CommandRun& run, const std::string& command, const std::string& path);

// The message line for a problem with a file: "mrvn COMMAND: PATH: WHAT".
std::string CommandProblem(const std::string& command, const std::string& path, const std::string& what);
