// A family file read for a command that works on one family (export, dump): the reader of
// FamilyForCommand, with what went wrong told as one line on the command's error stream.
#pragma once

#include <string>

#include "cli/CommandRun.h"
#include "cli/FamilyForCommand.h"

// Reads the family file at the host path `path` into f (see FamilyForCommand::Read). False,
// with one line on run.Err that names the file and what is wrong, when the file cannot be read
// or is not a family file the program can use.
bool ReadFamilyForCommand(FamilyForCommand& f, const std::string& path, CommandRun& run);

// The line that tells that the file failed, by its error number: "PATH: what".
std::string FileFailure(const std::string& path, int dosError);
