/*
 * Prints text as a job of the Windows spooler. StartPrinterJob finds the queue, opens it, picks
 * TEXT or RAW, starts the document and its page, and hands the open printer to a JobPort. Each
 * Write converts its UTF-8 for that datatype and passes the bytes on; Finish, called directly or
 * by the destructor, ends the page and the document and closes the printer. The spooler is reached
 * through the table from SpoolerCalls, which is static, so a JobPort can keep a reference to it.
 */
#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/PrinterText.h"
#include "platform/windows/PrinterPorts.h"
#include "platform/windows/PrinterSpoolerCalls.h"
#include "platform/windows/WideText.h"

namespace {

// One character (one or two UTF-16 units) in the code page, or nothing where the code page
// lacks it.
bool AppendInCodePage(std::string& out, const wchar_t* units, int n, unsigned codePage) {
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int got = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, units, n, bytes, sizeof bytes, nullptr, &usedDefault);
    // The call also succeeds when it has put the default character in place of a missing one, so
    // its result alone does not show that the character was there.
    if (got <= 0 || usedDefault) return false;
    out.append(bytes, static_cast<std::size_t>(got));
    return true;
}

// The default printer's name, or nothing where there is none.
std::optional<std::wstring> DefaultPrinter(const PrinterSpoolerCalls& calls) {
    DWORD size = 0;
    // Asks only for the size, in characters with the ending NUL; it stays 0 where there is no
    // default printer.
    calls.GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return std::nullopt;
    std::vector<wchar_t> name(size);
    if (!calls.GetDefaultPrinterW(name.data(), &size)) return std::nullopt;
    return std::wstring(name.data());
}

// Whether the printer's print processor says that it offers the TEXT datatype. Where it cannot
// say (Wine has no such list, and its print processor renders no TEXT), the job is RAW, which
// every print processor takes.
bool OffersText(const PrinterSpoolerCalls& calls, HANDLE printer) {
    DWORD needed = 0;
    calls.GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) return false;
    // The strings of the PRINTER_INFO_2W lie in this same block, so it must live until the print
    // processor's name has been used below.
    std::vector<BYTE> info(needed);
    if (!calls.GetPrinterW(printer, 2, info.data(), needed, &needed)) return false;
    const auto* printerInfo = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    if (printerInfo->pPrintProcessor == nullptr) return false;
    DWORD count = 0;
    needed = 0;
    calls.EnumPrintProcessorDatatypesW(nullptr, printerInfo->pPrintProcessor, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return false;
    std::vector<BYTE> types(needed);
    if (!calls.EnumPrintProcessorDatatypesW(nullptr, printerInfo->pPrintProcessor, 1, types.data(), needed, &needed, &count)) return false;
    const auto* type = reinterpret_cast<const DATATYPES_INFO_1W*>(types.data());
    for (DWORD i = 0; i < count; ++i)
        if (type[i].pName != nullptr && ::_wcsicmp(type[i].pName, L"TEXT") == 0) return true;
    return false;
}

class JobPort final : public PrinterPort {
public:
    JobPort(const PrinterSpoolerCalls& calls, HANDLE printer, bool text) : calls_(calls), printer_(printer), text_(text) {}
    ~JobPort() override { Finish(0); }
    JobPort(const JobPort&) = delete;
    JobPort& operator=(const JobPort&) = delete;

    // WritePrinter takes the bytes into the job's spool file; it has no time limit of its own.
    int Write(std::string_view utf8, int) override {
        const std::string bytes = text_ ? PrinterTextForCodePage(utf8, ::GetACP()) : printertext::RawJobCp437(utf8);
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD wrote = 0;
            // Keeps the size within a DWORD: 2.5 MiB goes as pieces of 1, 1 and 0.5 MiB.
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            // A success that took no bytes counts as a fault too, or the loop would never end.
            if (!calls_.WritePrinter(printer_, const_cast<char*>(bytes.data() + done), piece, &wrote) || wrote == 0)
                return printererror::Fault;
            done += wrote;
        }
        return 0;
    }

    // The page and the job ended, the job handed to the spooler, which prints it.
    int Finish(int) override {
        // A null printer marks the job as finished, so the destructor does nothing after an
        // explicit Finish.
        if (printer_ == nullptr) return 0;
        // Each result is kept before they are joined: with && on the calls themselves, a failed
        // EndPagePrinter would leave the document open and the handle unclosed.
        const bool page = calls_.EndPagePrinter(printer_) != 0;
        const bool doc = calls_.EndDocPrinter(printer_) != 0;
        const bool closed = calls_.ClosePrinter(printer_) != 0;
        printer_ = nullptr;
        return page && doc && closed ? 0 : printererror::Fault;
    }

private:
    const PrinterSpoolerCalls& calls_;
    HANDLE printer_;
    bool text_;
};

}  // namespace

std::string PrinterTextForCodePage(std::string_view utf8, unsigned codePage) {
    if (codePage == CP_UTF8) return std::string(utf8);
    const std::wstring wide = WideReplacing(utf8);
    std::string out;
    // Most texts are in the code page whole: one conversion, and done.
    BOOL usedDefault = FALSE;
    // Asks for the length and whether a character is missing, writing nothing. The call fails on a
    // length of 0, so empty text skips it and passes through the loop below to an empty result.
    const int whole = wide.empty() ? 0 : ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, &usedDefault);
    if (whole > 0 && !usedDefault) {
        out.resize(static_cast<std::size_t>(whole));
        ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), whole, nullptr, nullptr);
        return out;
    }
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size();) {
        const wchar_t unit = wide[i];
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000;
        const int n = pair ? 2 : 1;
        if (!AppendInCodePage(out, wide.data() + i, n, codePage)) {
            // Joins the two surrogates into one code point: D83D DE00 gives 0x10000 + (0x3D << 10)
            // + 0x200 = 0x1F600. StandIn thus gets the whole character once, not each half.
            const char32_t u = pair ? 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00) : unit;
            out += printertext::StandIn(u);
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::unique_ptr<PrinterPort> StartPrinterJob(const std::string& queue) {
    const PrinterSpoolerCalls* loaded = SpoolerCalls();
    if (loaded == nullptr) return nullptr;
    const PrinterSpoolerCalls& calls = *loaded;
    // An empty queue means the default printer; a name that is not valid UTF-8 gives no value and
    // so no job.
    const std::optional<std::wstring> name = queue.empty() ? DefaultPrinter(calls) : WideOf(queue);
    if (!name || name->empty()) return nullptr;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE printer = nullptr;
    if (!calls.OpenPrinterW(const_cast<wchar_t*>(name->c_str()), &printer, &defaults) || printer == nullptr) return nullptr;
    // Asked before the job starts, because the document names its datatype and JobPort must
    // convert to match it.
    const bool text = OffersText(calls, printer);
    DOC_INFO_1W doc{const_cast<wchar_t*>(L"mrvn"), nullptr, const_cast<wchar_t*>(text ? L"TEXT" : L"RAW")};
    if (calls.StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&doc)) == 0) {
        calls.ClosePrinter(printer);
        return nullptr;
    }
    if (!calls.StartPagePrinter(printer)) {
        // The document has already started here, so it is aborted before the handle is closed;
        // above, there was none to abort.
        calls.AbortPrinter(printer);
        calls.ClosePrinter(printer);
        return nullptr;
    }
    return std::make_unique<JobPort>(calls, printer, text);
}
