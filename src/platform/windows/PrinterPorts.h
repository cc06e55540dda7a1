// A printer port on Windows: a device or file through CreateFileW, or a job of the Windows
// spooler through winspool.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/PrinterPort.h"

// A device (a path under \\.\: \\.\LPT1, \\.\pipe\NAME) or a file (any other path, appended to
// and made when missing), opened without waiting: a device that is not there, or busy, is not
// ready at once. Writes are overlapped, so that each waits at most its time and is then
// cancelled. Null when it cannot be opened.
std::unique_ptr<PrinterPort> OpenPrinterDevice(const std::string& path);

// A job named "mrvn" on the printer queue `queue` ("" for the default printer), with one page
// open; null when the printer cannot be opened or the job not started. The job's datatype is
// TEXT where the printer's print processor offers it, so that the print processor renders the
// text with the printer's own font, whatever the printer's language (a GDI printer too): the
// job then gets the text in the Windows ANSI code page (PrinterTextForCodePage with GetACP()),
// which is what the TEXT print processor reads. Where the print processor has no TEXT, the job
// is RAW and goes to the device as it is, in code page 437 (printertext::RawJobCp437). Neither
// ever gets a control code of a text but CR and LF.
std::unique_ptr<PrinterPort> StartPrinterJob(const std::string& queue);

// A spooler's UTF-8 in the code page `codePage`: each character the code page has as itself
// (no best-fit look-alikes chosen by Windows), every other one as printertext::StandIn; UTF-8
// (65001) as it is.
std::string PrinterTextForCodePage(std::string_view utf8, unsigned codePage);
