// The printer ports LPT1: and LPT2:.
//
// Each port leads to one sink:
// - a spooler, which gets the text as UTF-8 (so that the line-drawing characters print) and
//   never a control code of the text as it is (a family file made by hand can hold ESC or BEL
//   in its texts), only CR and LF, the line ends:
//   - on POSIX hosts a command run as a child process with an argument vector (never through a
//     shell), which gets the text on its standard input; by default CUPS `lp`, which prints on
//     the queue that LPDEST or PRINTER names, or on the default queue;
//   - on Windows a printer queue of the Windows spooler, by default the one that LPDEST or
//     PRINTER names, or else the default printer; the job is a text job (see
//     windows/PrinterPorts.h for the bytes it gets);
// - a device or a file, which gets the bytes as written (code page 437): by default on POSIX
//   hosts the line printer /dev/lp0 or /dev/lp1 where there is no spooler; on Windows a port
//   that is really mapped, such as LPT1;
// - nothing: a port that is never ready.
// MRVN_LPT1 and MRVN_LPT2 point a port elsewhere (see PrinterSettings::SinkFor).
//
// Nothing waits for long: a device is opened without waiting (a FIFO or a pipe with no reader,
// a missing device: not ready at once), every write waits for the device at most a set time,
// and a spooler command that does not finish in time is stopped. Errors are DOS error numbers:
// 68 device unavailable (the sink cannot be opened, or the spooler's job cannot be started),
// 24 device timeout (the device took no bytes in time), 25 device fault (a write failed, or the
// spooler's job ended with an error). No write raises SIGPIPE.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PrinterSink {
    enum class Kind { None, Device, Spooler };
    Kind Type = Kind::None;
    // Device: the device or file to write to. A file is appended to and made when it is
    // missing (on POSIX hosts for the user alone); a device is never made (nothing under /dev,
    // nothing under \\.\ on Windows).
    // Spooler on Windows: the printer queue's name; empty for the default printer.
    std::string Path;
    // Spooler on POSIX hosts: the program, found on PATH, and its arguments. Windows runs no
    // command: there a sink with one is not ready.
    std::vector<std::string> Command;
};

// How a host reads MRVN_LPT1 and MRVN_LPT2, and what it offers a port with no setting.
struct PrinterHost {
    enum class Form { Posix, Windows };
    Form Is = Form::Posix;
    bool LpOnPath = false;   // POSIX: whether `lp` is an executable on PATH
    std::string NamedQueue;  // Windows: the queue that LPDEST or else PRINTER names ("": none)
};

struct PrinterSettings {
    PrinterSink Port[2];          // LPT1:, LPT2:
    int ReadyTimeoutMs = 2000;    // how long the first byte after opening may wait
    int WriteTimeoutMs = 30000;   // how long any later write may wait for the device
    int SpoolerTimeoutMs = 60000; // how long a spooler command may take once its input has ended

    // Both ports from MRVN_LPT1 and MRVN_LPT2, read once, as this host reads them.
    static PrinterSettings FromEnvironment();
    // The sink for port 1 or 2 from the variable's value (null when unset), as `host` reads it:
    //   unset or empty  POSIX: `lp` when it is on PATH, else /dev/lp0 or /dev/lp1;
    //                   Windows: the queue NamedQueue, else the default printer;
    //   "off"           no printer on this port;
    //   "|..."          POSIX: a spooler command, split at blanks (no quoting, no shell);
    //                   Windows: the printer queue of that name, as the Windows printer
    //                   settings show it ("|Office Laser", "|\\server\Office"), blanks at the
    //                   ends dropped; no command is ever run;
    //                   on both, "|" alone is no printer;
    //   anything else   a device or file path; on Windows a device's own name (LPT1, LPT2:,
    //                   COM1, PRN, NUL, any case, the colon optional) is the device itself,
    //                   \\.\LPT1, never a file of that name.
    static PrinterSink SinkFor(const char* value, int port, const PrinterHost& host);
    // This host's form: on POSIX hosts whether `lp` is on PATH, on Windows LPDEST and PRINTER.
    static PrinterHost ThisHost();
};

// One open sink as the host drives it (src/platform/PrinterPort.h).
class PrinterPort;

class Printer {
public:
    explicit Printer(PrinterSettings settings = {});
    // Closes a port still open, as Close does.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void SetSink(int port, PrinterSink sink);
    void SetSettings(const PrinterSettings& settings);
    const PrinterSettings& Settings() const { return settings_; }

    // Opens "LPT1:" or "LPT2:" (any case, the colon optional); 0 or an error. A port already
    // open is closed first.
    int Open(std::string_view device);
    bool IsOpen() const { return port_ != nullptr; }
    // Sends code page 437 bytes; 0 or an error. The first write after opening is the
    // readiness test and waits at most ReadyTimeoutMs. A spooler gets the text as UTF-8: CR and
    // LF as they are (the line ends), no NUL bytes (the readiness byte is a device's business),
    // every other control code as its glyph. After an error the port takes nothing more: every
    // later write fails at once with the same error.
    int Write(std::string_view bytes);
    // Whether the open port takes UTF-8 (a spooler) rather than code page 437 (a device).
    bool TakesUtf8() const { return port_ != nullptr && spooler_; }
    // Sends text that is UTF-8 already to a port that TakesUtf8, as it is, for a caller that
    // knows which of its control codes are line ends; 0 or an error, as Write. A port that
    // takes code page 437 gets nothing: 25.
    int WriteUtf8(std::string_view utf8);
    // Closes the port; for a spooler, ends the job: a command's input is ended and the command
    // waited for (its exit status says whether the job got through), a Windows job is handed
    // to the spooler. 0 or the first error since opening. Closing a port that is not open
    // gives 0.
    int Close();

private:
    int Send(std::string_view bytes, bool fromCp437);

    PrinterSettings settings_;
    std::unique_ptr<PrinterPort> port_;
    bool spooler_ = false;
    bool wroteAny_ = false;
    int error_ = 0;
};
