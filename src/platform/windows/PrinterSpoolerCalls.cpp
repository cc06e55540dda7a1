#include "platform/windows/PrinterSpoolerCalls.h"

namespace {

template <typename Call>
bool Take(HMODULE library, const char* name, Call& call) {
    const FARPROC found = ::GetProcAddress(library, name);
    // Through void (*)(), the function pointer type that any other may be cast to and from.
    call = reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
    return found != nullptr;
}

const PrinterSpoolerCalls* Load() {
    // From the system folder only: never a winspool.drv that lies in the current folder.
    const HMODULE library = ::LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) return nullptr;
    static PrinterSpoolerCalls calls{};
    const bool all = Take(library, "GetDefaultPrinterW", calls.GetDefaultPrinterW) &&
                     Take(library, "OpenPrinterW", calls.OpenPrinterW) && Take(library, "GetPrinterW", calls.GetPrinterW) &&
                     Take(library, "EnumPrintProcessorDatatypesW", calls.EnumPrintProcessorDatatypesW) &&
                     Take(library, "StartDocPrinterW", calls.StartDocPrinterW) &&
                     Take(library, "StartPagePrinter", calls.StartPagePrinter) && Take(library, "WritePrinter", calls.WritePrinter) &&
                     Take(library, "EndPagePrinter", calls.EndPagePrinter) && Take(library, "EndDocPrinter", calls.EndDocPrinter) &&
                     Take(library, "AbortPrinter", calls.AbortPrinter) && Take(library, "ClosePrinter", calls.ClosePrinter);
    return all ? &calls : nullptr;
}

}  // namespace

const PrinterSpoolerCalls* SpoolerCalls() {
    static const PrinterSpoolerCalls* const calls = Load();
    return calls;
}
