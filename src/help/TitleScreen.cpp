#include "help/TitleScreen.h"

#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/SetColourScheme.h"
#include "workspace/DrawTreeFrame.h"

namespace {

// How long a pass of the animation waits for a key: it paces the animation at about 60 passes
// a second and leaves the processor idle in between.
constexpr int kPassWaitMs = 16;

// Whether a cell lies in the name field of one of the seven heads of the tree.
bool InHeadNameField(int row, int col) {
    if (row == 11) return col >= 2 && col <= 24;
    if (row == 6 || row == 16) return col >= 30 && col <= 52;
    if (row == 2 || row == 8 || row == 14 || row == 20) return col >= 58 && col <= 80;
    return false;
}

void Animate(Program& p) {
    TextScreen& s = p.Screen;
    const bool colour = ColourMonitor(p);
    s.Color(7, 0);
    int code = 32;
    for (;;) {
        p.Rng.Seed(p.Time.Timer());
        if (colour) s.Color(static_cast<int>(p.Rng.Next() * 6) + 1, 0);
        const int col = static_cast<int>(p.Rng.Next() * 80) + 1;
        const int row = static_cast<int>(p.Rng.Next() * 25) + 1;
        if (InHeadNameField(row, col)) {
            s.Locate(row, col);
            s.Print(static_cast<char>(code));
        }
        if (++code > 168) code = 32;
        if (!InKey(p, kPassWaitMs).empty()) return;
    }
}

}  // namespace

void TitleScreen(Program& p) {
    TextScreen& s = p.Screen;
    s.Color(7, 0);
    s.ShowCursor(false);
    s.Cls();
    PopUpFrame(p, 15, 3, 20, 24);
    s.Locate(16, 7);
    s.Print("MORVENTHALIAN");
    s.Locate(17, 7);
    s.Print("Version 2.0a");
    s.Locate(19, 6);
    s.Print("Press any key...");
    DrawTreeFrame(p);
    Animate(p);
    PopUpFrame(p, 18, 5, 23, 36);
    s.Locate(19, 8);
    s.Print("Configured for:");
    s.Locate(22, 8);
    s.Print("Press any key...");
    s.Color(p.Colours.BoxBg, p.Colours.BoxFg);
    s.Locate(20, 10);
    s.Print(ColourMonitor(p) ? " COLOR Monitor " : " MONOCHROME Monitor ");
    WaitKey(p);
}
