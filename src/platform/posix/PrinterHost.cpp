/*
 * Reports what printing can use on this host and opens the outlet that a sink describes. ThisHost
 * looks for `lp` on PATH, and OpenPrinterPort hands a device path or a spooler command to its
 * opener.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/posix/PrinterFd.h"

namespace {

// Whether `lp` is an executable on PATH.
bool LpOnPath() {
    const char* path = std::getenv("PATH");
    const std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = dirs.find(':', from);
        const std::string_view dir = dirs.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
        // An empty part of PATH means the current folder: "/bin::/usr/bin" tries "./lp" second.
        std::string candidate(dir.empty() ? std::string_view(".") : dir);
        candidate.append("/lp");
        struct stat st {};
        // A folder can pass X_OK too, so the regular file test is needed.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (to == std::string_view::npos) return false;
        from = to + 1;
    }
}

}  // namespace

PrinterHost PrinterSettings::ThisHost() {
    PrinterHost host;
    host.Is = PrinterHost::Form::Posix;
    host.LpOnPath = LpOnPath();
    return host;
}

// A variable that is set but empty gives an empty string, not nullopt.
std::optional<std::string> PrinterVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::unique_ptr<PrinterPort> OpenPrinterPort(const PrinterSink& sink) {
    switch (sink.Type) {
        case PrinterSink::Kind::Device: return OpenPrinterDevice(sink.Path);
        case PrinterSink::Kind::Spooler: return StartPrinterSpooler(sink.Command);
        case PrinterSink::Kind::None: break;
    }
    return nullptr;
}
