/*
 * Maps LPT1 and LPT2 to their configured sinks and drives one open port at a time. Open picks the
 * sink, both write calls go through Send, and Close ends the job. The first write error stays in
 * error_, so that later writes return it without touching the port and Close reports it ahead of
 * its own result.
 */
#include "platform/Printer.h"

#include <utility>

#include "platform/PrinterPort.h"
#include "platform/PrinterText.h"

Printer::Printer(PrinterSettings settings) : settings_(std::move(settings)) {}

Printer::~Printer() { Close(); }

void Printer::SetSink(int port, PrinterSink sink) { settings_.Port[port == 2 ? 1 : 0] = std::move(sink); }

void Printer::SetSettings(const PrinterSettings& settings) { settings_ = settings; }

int Printer::Open(std::string_view device) {
    // This comes before the name is checked, so even a call with a bad device name ends the job in
    // progress.
    Close();
    std::string name;
    for (char c : device) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (name.ends_with(':')) name.pop_back();
    if (name != "LPT1" && name != "LPT2") return printererror::Unavailable;
    const PrinterSink& sink = settings_.Port[name == "LPT2" ? 1 : 0];

    error_ = 0;
    wroteAny_ = false;
    if (sink.Type == PrinterSink::Kind::None) return printererror::Unavailable;
    port_ = OpenPrinterPort(sink);
    spooler_ = port_ != nullptr && sink.Type == PrinterSink::Kind::Spooler;
    return port_ != nullptr ? 0 : printererror::Unavailable;
}

int Printer::Write(std::string_view bytes) { return Send(bytes, true); }

int Printer::WriteUtf8(std::string_view utf8) {
    if (port_ != nullptr && !spooler_) return printererror::Fault;
    return Send(utf8, false);
}

int Printer::Send(std::string_view bytes, bool fromCp437) {
    if (port_ == nullptr) return printererror::Fault;
    if (error_ != 0) return error_;
    const int timeout = wroteAny_ ? settings_.WriteTimeoutMs : settings_.ReadyTimeoutMs;
    wroteAny_ = true;
    // UTF-8 must skip the conversion, which would turn each of its bytes from 128 up into a glyph
    // of its own.
    error_ = spooler_ && fromCp437 ? port_->Write(printertext::SpoolerUtf8(bytes), timeout) : port_->Write(bytes, timeout);
    return error_;
}

int Printer::Close() {
    if (port_ == nullptr) return 0;
    const int finished = port_->Finish(settings_.SpoolerTimeoutMs);
    port_.reset();
    spooler_ = false;
    const int result = error_ != 0 ? error_ : finished;
    error_ = 0;
    return result;
}
