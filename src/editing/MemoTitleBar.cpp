#include "editing/MemoTitleBar.h"

#include <array>
#include <string>

#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"

std::string MemoTitleBar(const Program& p) {
    std::string title = "  Memo:  " + std::string(TrimRight(Entry(p, p.MemoPerson))) + ", " + Entry(p, p.MemoTopic);
    title.resize(58, ' ');
    return title;
}

void MemoTitleColours(Program& p) {
    const int statusBg = p.Colours.StatusBg;
    if (statusBg == 3) p.Screen.Color(0, statusBg);
    else p.Screen.Color(statusBg, 0);
}

namespace {

// The help box: rows 3 to 23, columns 57 to 80.
constexpr int kBoxTop = 3, kBoxLeft = 57, kBoxRows = 21, kBoxCols = 24;

}  // namespace

void MemoEditorHelp(Program& p) {
    TextScreen& s = p.Screen;
    static const std::string kItems[17] = {
        "Ctrl+N", "  =Add NEW Line", "",
        "Ctrl+D", "  =Add DUPLICATE Line", "",
        "Ctrl+'-' (minus sign)", "  =Delete Current Line", "",
        "Ctrl+'«─' (left arrow)"_cp, "  =Left 8 Spaces", "",
        "Ctrl+'─»' (rght arrow)"_cp, "  =Right 8 Spaces", "", "",
        "  <Press any key...>",
    };
    // The box covers the window's right side and the workspace beside and below the window
    // (rows 3 to 22 from column 73, row 23 from column 57); what it covers is kept, to be put
    // back cell by cell once it closes.
    std::array<Cell, kBoxRows * kBoxCols> under;
    for (int r = 0; r < kBoxRows; ++r)
        for (int c = 0; c < kBoxCols; ++c) under[static_cast<std::size_t>(r * kBoxCols + c)] = s.At(kBoxTop + r, kBoxLeft + c);

    PopUpFrame(p, kBoxTop, kBoxLeft, kBoxTop + kBoxRows - 1, kBoxLeft + kBoxCols - 1);
    for (int i = 0; i < 17; ++i) s.PrintAt(6 + i, 58, kItems[i]);
    WaitKey(p);

    for (int r = 0; r < kBoxRows; ++r)
        for (int c = 0; c < kBoxCols; ++c) {
            const Cell& cell = under[static_cast<std::size_t>(r * kBoxCols + c)];
            s.Color((cell.attr & 15) | ((cell.attr & 0x80) ? 16 : 0), (cell.attr >> 4) & 7);
            s.PrintAt(kBoxTop + r, kBoxLeft + c, std::string(1, static_cast<char>(cell.ch)));
        }
    s.Color(p.Colours.MemoFg, p.Colours.MemoBg);
}
