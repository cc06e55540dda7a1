// The writing end that a printer port has on POSIX hosts: a device's descriptor or the pipe to
// a spooler command, opened non-blocking, and written within a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrinterPort.h"

// Writes all of `bytes` to the non-blocking `fd`, waiting for room at most `timeoutMs` in all;
// 0, printererror::Timeout or printererror::Fault (also for a reader that has gone, without the
// SIGPIPE that would end the program).
int WritePrinterFd(int fd, std::string_view bytes, int timeoutMs);

// A device or file, opened without waiting for it; null when it cannot be.
std::unique_ptr<PrinterPort> OpenPrinterDevice(const std::string& path);

// A spooler command with its standard input on a pipe; null when it cannot be started.
std::unique_ptr<PrinterPort> StartPrinterSpooler(const std::vector<std::string>& command);
