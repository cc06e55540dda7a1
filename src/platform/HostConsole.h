// The console of the machine the program runs on: the user's terminal on a POSIX host, the
// Windows console on Windows. Both are a Console that can also give the screen back.
#pragma once

#include <memory>
#include <string>

#include "platform/Console.h"

class HostConsole : public Console {
public:
    // Sends the last frame, then gives the screen back as the user had it before the program
    // took it. Safe to call more than once; nothing works on the console afterwards.
    virtual void Restore() = 0;
};

// Takes the console the program was started from. On failure returns null with a one-line
// reason in `error` (meant for stderr, before anything was drawn).
std::unique_ptr<HostConsole> OpenHostConsole(std::string& error);
