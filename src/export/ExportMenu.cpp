/*
 * Runs a menu of two groups of marks, what to export and where to send it, with one pointer moving
 * through both. The marks and the pointer are kept in p.Export as screen rows, so they outlast the
 * menu. ExportMenu repaints the lines before it waits for each key; Space marks the pointer's row
 * in its own group, and Enter calls RunExport whichever row the pointer is on.
 */
#include "export/ExportMenu.h"

#include <string>

#include "export/RunExport.h"
#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"

namespace {

// These rows are also the stored values of the choice, so they must agree with the cases of
// ChoiceText and the jumps in ExportMenu.
constexpr int kChoiceRows[] = {4, 5, 7, 8, 9, 10, 12, 13};

// Each text starts with the bracket that Marked leaves open. Row 13 has no case of its own and
// takes the default, as would a new row added without one.
std::string ChoiceText(const Program& p, int row) {
    switch (row) {
        case 4: return ")  Graphical Family Tree";
        case 5: return ")  List of People and Descriptions";
        case 7: return ")  Current Memo Only";
        case 8: return ")  Memos for '" + std::string(TrimRight(Entry(p, p.View.MemoIndex))) + "'";
        case 9: return ")  Memos for All Persons";
        case 10: return ")  Memos for All Topics";
        case 12: return ")  Match-Ups for All Persons";
        default: return ")  Match-Ups for All Categories";
    }
}

std::string Marked(int row, int markedRow) { return std::string("(") + (row == markedRow ? 'x' : ' '); }

void DrawFrame(Program& p) {
    ShowStatus(p, 11);
    PopUpFrame(p, 1, 34, 21, 79);
}

void DrawLines(Program& p) {
    TextScreen& s = p.Screen;
    s.ShowCursor(false);
    s.Color(p.Colours.BoxFg, p.Colours.BoxBg);
    s.PrintAt(2, 37, "EXPORT:");
    for (int row : kChoiceRows) s.PrintAt(row, 39, Marked(row, p.Export.ExportChoiceRow) + ChoiceText(p, row));
    s.PrintAt(14, 37, std::string(40, '_'));
    s.PrintAt(16, 37, "SEND TO:");
    s.PrintAt(18, 39, Marked(18, p.Export.ExportDestinationRow) + ")  Printer");
    s.PrintAt(19, 39, Marked(19, p.Export.ExportDestinationRow) + ")  Text File");
    // Nothing here blanks the pointer's old place; ExportMenu does so before it changes the row.
    s.PrintAt(p.Export.ExportPointerRow, 37, "►"_cp);
    s.Locate(p.Export.ExportPointerRow, 37);
    s.CursorShape(6, 7);
    s.ShowCursor(true);
}

}  // namespace

void ExportMenu(Program& p) {
    p.NoticePlacement = 6;
    DrawFrame(p);
    for (;;) {
        DrawLines(p);
        const std::string key = UpperKey(WaitKey(p));
        std::int16_t& row = p.Export.ExportPointerRow;
        // The pointer skips the empty rows 6, 11 and 14 to 17.
        if (key == KeyDown && row < 19) {
            p.Screen.PrintAt(row, 37, " ");
            // Down goes from 5 to 7, from 10 to 12 and from 13 to 18; Up makes the same jumps
            // backwards. The pointer stops at 4 and 19 and does not wrap round.
            row = static_cast<std::int16_t>(row == 13 ? 18 : row == 5 || row == 10 ? row + 2 : row + 1);
        } else if (key == KeyUp && row > 4) {
            p.Screen.PrintAt(row, 37, " ");
            row = static_cast<std::int16_t>(row == 18 ? 13 : row == 7 || row == 12 ? row - 2 : row - 1);
        } else if (key == KeySpace) {
            (row >= 18 ? p.Export.ExportDestinationRow : p.Export.ExportChoiceRow) = row;
        } else if (key == KeyEnter) {
            RunExport(p);
            // DrawLines brings back only the texts, so the status line and the box have to be
            // drawn again after an export.
            DrawFrame(p);
        } else if (key == KeyEsc) {
            return;
        }
    }
}
