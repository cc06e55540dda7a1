// Puts a new file in a name's place whole or not at all: written under `temp`, made durable,
// renamed over `name` in one step, and the folder made durable, so that `name` holds either its
// old bytes or every new one. `fill` writes into the open temporary file. A failure removes the
// temporary and leaves `name` as it was; the error goes through the disk error trap in force.
#pragma once

#include <functional>
#include <string>

struct Program;

enum class FileAccess { Everyone, OwnerOnly };

bool ReplaceFile(Program& p, const std::string& temp, const std::string& name, FileAccess access,
                 const std::function<bool(int handle)>& fill);
