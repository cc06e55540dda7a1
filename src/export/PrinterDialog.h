#pragma once

struct Program;

// The printer choice, always opening on printer #1: ENTER opens the marked printer ("LPT1:" or
// "LPT2:", which need not be the one under the pointer) and sends the readiness byte 0; a
// printer that is not ready gives notice 9058 and the dialog stays. True when the printer is
// open for the export (ExportToPrinter); false after ESC.
bool PrinterDialog(Program& p);
