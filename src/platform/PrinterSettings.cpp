/*
 * Turns the text of two environment variables into the sinks of the two printer ports.
 * FromEnvironment asks for the host's form once and hands it to SinkFor with each value. SinkFor
 * works from its arguments alone, so the rules of either host can be tried on any machine. An
 * unset variable arrives as null and is handled like an empty one.
 */
#include <cctype>
#include <string>
#include <utility>

#include "platform/Printer.h"
#include "platform/PrinterPort.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A run of blanks counts as one and blanks at the ends vanish: "lp  -d x " gives lp, -d and x, and
// text of blanks alone gives no words.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsBlank(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string_view WithoutBlankEnds(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A Windows device's own name (LPT1, com2:, PRN, NUL, ...) as the device's path, \\.\LPT1, so
// that it is opened as the device and never taken for a file; "" for any other text.
std::string WindowsDevicePath(std::string_view v) {
    std::string name;
    for (char c : v) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.ends_with(':')) name.pop_back();
    // LPT or COM needs exactly one digit from 1 to 9: com2: becomes COM2 and then \\.\COM2, while
    // LPT10 has five characters and stays an ordinary path.
    const bool numbered = name.size() == 4 && (name.starts_with("LPT") || name.starts_with("COM")) && name[3] >= '1' && name[3] <= '9';
    if (!numbered && name != "PRN" && name != "NUL" && name != "AUX") return "";
    return "\\\\.\\" + name;
}

}  // namespace

PrinterSink PrinterSettings::SinkFor(const char* value, int port, const PrinterHost& host) {
    using K = PrinterSink::Kind;
    const bool windows = host.Is == PrinterHost::Form::Windows;
    PrinterSink sink;
    const std::string_view v = value != nullptr ? value : "";
    if (v.empty()) {
        if (windows) {
            sink.Type = K::Spooler;
            sink.Path = host.NamedQueue;
        } else if (host.LpOnPath) {
            sink.Type = K::Spooler;
            sink.Command = {"lp"};
        } else {
            sink.Type = K::Device;
            sink.Path = port == 2 ? "/dev/lp1" : "/dev/lp0";
        }
    } else if (v == "off") {
        sink.Type = K::None;
    } else if (v.front() == '|') {
        if (windows) sink.Path = std::string(WithoutBlankEnds(v.substr(1)));
        else sink.Command = SplitAtBlanks(v.substr(1));
        // Only one of the two can have been filled, so both being empty means that nothing but
        // blanks followed the bar.
        sink.Type = sink.Path.empty() && sink.Command.empty() ? K::None : K::Spooler;
    } else {
        sink.Type = K::Device;
        const std::string device = windows ? WindowsDevicePath(v) : "";
        sink.Path = device.empty() ? std::string(v) : device;
    }
    return sink;
}

PrinterSettings PrinterSettings::FromEnvironment() {
    const PrinterHost host = ThisHost();
    PrinterSettings s;
    const char* names[2] = {"MRVN_LPT1", "MRVN_LPT2"};
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string> value = PrinterVariable(names[i]);
        // The sink holds its own copies of the text, since value lasts only for this pass.
        s.Port[i] = SinkFor(value ? value->c_str() : nullptr, i + 1, host);
    }
    return s;
}
