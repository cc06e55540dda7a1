// The Windows spooler's calls, taken from winspool.drv of the system folder when the first job
// starts rather than imported, so that mrvn.exe imports KERNEL32.dll and msvcrt.dll alone and
// starts where the spooler's library cannot be loaded (it then has no printer queue: 68).
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winspool.h>

struct PrinterSpoolerCalls {
    decltype(&::GetDefaultPrinterW) GetDefaultPrinterW;
    decltype(&::OpenPrinterW) OpenPrinterW;
    decltype(&::GetPrinterW) GetPrinterW;
    decltype(&::EnumPrintProcessorDatatypesW) EnumPrintProcessorDatatypesW;
    decltype(&::StartDocPrinterW) StartDocPrinterW;
    decltype(&::StartPagePrinter) StartPagePrinter;
    decltype(&::WritePrinter) WritePrinter;
    decltype(&::EndPagePrinter) EndPagePrinter;
    decltype(&::EndDocPrinter) EndDocPrinter;
    decltype(&::AbortPrinter) AbortPrinter;
    decltype(&::ClosePrinter) ClosePrinter;
};

// All of them, loaded once and kept; null when the library or any of them is missing.
const PrinterSpoolerCalls* SpoolerCalls();
