/*
 * Derives the whole scheme from one yes/no answer, which is not stored itself but read back from
 * StatusBg.
 */
#include "shell/SetColourScheme.h"

#include "shell/Program.h"

void SetColourScheme(Program& p, bool colour) {
    ColourScheme& c = p.Colours;
    c.TreeLineFg = 7;
    c.PointerFg = colour ? 5 : 7;
    c.TextFg = 7;
    c.MarkFg = colour ? 4 : 0;
    c.MarkBg = colour ? 0 : 7;
    c.IndexFg = colour ? 3 : 0;
    c.IndexBg = colour ? 0 : 7;
    c.StatusBg = colour ? 3 : 7;
    c.BoxFg = 0;
    c.BoxBg = 7;
    c.PreviewFg = colour ? 5 : 7;
    c.MemoFg = colour ? 7 : 0;
    c.MemoBg = colour ? 1 : 7;
}

// Must match the StatusBg value set for colour; before any scheme is set it is 0, which reads as
// monochrome.
bool ColourMonitor(const Program& p) { return p.Colours.StatusBg == 3; }
