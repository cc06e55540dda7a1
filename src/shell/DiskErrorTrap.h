#pragma once

#include "platform/Files.h"

struct Program;

// Receives every failed file, disk or printer operation: records the error in LastError;
// a drive that is not ready (71) is retried after the disk prompt unless the user presses
// Ctrl+C; a full disk (61) shows its notice; anything else lets the program go on.
TrapAnswer DiskErrorTrap(Program& p, int error);
