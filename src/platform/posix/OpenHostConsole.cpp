/*
 * Gives POSIX hosts a TerminalConsole as their console.
 */
#include "platform/HostConsole.h"
#include "platform/posix/TerminalConsole.h"

std::unique_ptr<HostConsole> OpenHostConsole(std::string& error) { return TerminalConsole::Open(error); }
