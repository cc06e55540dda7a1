#pragma once

#include "platform/Files.h"

struct Program;

// Receives every failed file, disk or printer operation: records the error in LastError;
// a drive that is not ready (71) is retried after the disk prompt unless the user presses
// Ctrl+C; a full disk (61) shows its notice; anything else lets the program go on.
TrapAnswer DiskErrorTrap(Program& p, int error);

// The rule for every operation's outcome. A file operation that failed has been through the
// installed trap, which keeps its number in LastError; one that failed without a number counts
// as a device error (57). Returns whether the operation failed: when it says so, or when an
// error reached the trap on the way.
bool Failed(Program& p, bool ok);
// The same for a failure known by its error number (0: none), from the printer or from a limit
// of the file format: the number goes to the installed trap as a file operation's would, and
// stays in LastError. Returns whether there was one.
bool FailedWith(Program& p, int error);
// Tells the user of a failure: the general notice, unless the disk was full, whose notice the
// trap has shown.
void ReportFailure(Program& p);
