// What each host does for a printer port, in src/platform/posix or src/platform/windows: it
// opens a sink, writes to it within a time, and ends the job. Everything else of a port (the
// ports' names, the settings, what text a spooler gets, the first error kept) is Printer's, the
// same on every host.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Printer.h"

namespace printererror {
inline constexpr int Unavailable = 68;  // the sink cannot be opened, the job not started
inline constexpr int Timeout = 24;      // the device took no bytes in time
inline constexpr int Fault = 25;        // a write failed, the job ended with an error
}  // namespace printererror

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Sends all of `bytes` (UTF-8 for a spooler, code page 437 for a device), waiting at most
    // `timeoutMs` in all; 0, Timeout or Fault.
    virtual int Write(std::string_view bytes, int timeoutMs) = 0;
    // Ends the job: closes the device, or ends the spooler's job, waiting for a spooler command
    // at most `timeoutMs`; 0, Timeout or Fault. Called once, after the last Write.
    virtual int Finish(int timeoutMs) = 0;
};

// Opens a Device or Spooler sink; null when it cannot be opened or its job cannot be started.
// Never waits for a device that is not there or not ready.
std::unique_ptr<PrinterPort> OpenPrinterPort(const PrinterSink& sink);

// The environment variable `name` as UTF-8; nothing when it is unset.
std::optional<std::string> PrinterVariable(const char* name);
