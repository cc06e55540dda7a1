#pragma once

#include <string>

struct Program;

// Overwrites the file with spaces over its whole length, makes that durable, and removes it; a
// name that does not exist is left alone. For files that hold the family's notes.
void ShredFile(Program& p, const std::string& name);
// The overwrite alone, for a file that is open.
bool OverwriteWithSpaces(Program& p, int handle);
