/*
 * Runs a two-row choice in a pop-up box, where the pointer and the mark move separately, and loops
 * until a printer answers or ESC is pressed. On success the open port is left in Lpt for the
 * export, and RunExport closes the channel afterwards.
 */
#include "export/PrinterDialog.h"

#include <string>

#include "platform/Cp437.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"

bool PrinterDialog(Program& p) {
    TextScreen& s = p.Screen;
    // Screen rows double as the choice: row 21 is printer 1 and row 22 printer 2, hence row - 20
    // in the label.
    int selected = 21, pointer = 21;
    PopUpFrame(p, 20, 26, 23, 66);
    for (;;) {
        p.LastError = 0;
        s.ShowCursor(false);
        s.Color(p.Colours.BoxFg, p.Colours.BoxBg);
        for (int row = 21; row <= 22; ++row)
            s.PrintAt(row, 32, std::string("(") + (row == selected ? 'x' : ' ') + ")  Printer #" + std::to_string(row - 20));
        s.PrintAt(pointer, 30, "►"_cp);
        s.Locate(pointer, 30);
        s.CursorShape(6, 7);
        s.ShowCursor(true);

        const std::string key = UpperKey(WaitKey(p));
        if (key == KeyUp || key == KeyDown) {
            const int to = key == KeyUp ? 21 : 22;
            // The redraw at the top of the loop starts at column 32, so the old glyph in column 30
            // must be erased here.
            if (to != pointer) s.PrintAt(pointer, 30, " ");
            pointer = to;
        } else if (key == KeySpace) {
            selected = pointer;
        } else if (key == KeyEsc) {
            s.PrintAt(pointer, 30, " ");
            return false;
        } else if (key == KeyEnter) {
            int error = p.Lpt.Open(selected == 21 ? "LPT1:" : "LPT2:");
            if (error == 0) error = p.Lpt.Write(std::string(1, '\0'));
            if (FailedWith(p, error)) {
                // Closed before the retry, because the next ENTER opens a port again, perhaps the
                // other one.
                p.Lpt.Close();
                ShowNotice(p, 9058);
                PopUpFrame(p, 20, 26, 23, 66);
                continue;
            }
            p.Export.ExportToPrinter = true;
            ShowStatus(p, -4);
            return true;
        }
    }
}
