/*
 * Makes the host console a WindowsConsole; null, with error filled, on failure.
 */
#include "platform/HostConsole.h"
#include "platform/windows/WindowsConsole.h"

std::unique_ptr<HostConsole> OpenHostConsole(std::string& error) { return WindowsConsole::Open(error); }
