/*
 * Draws a framed notice at the spot NoticePlacement selects, blocks until a key arrives, then puts
 * the cursor back.
 */
#include "storage/ShowFolderInUse.h"

#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"

void ShowFolderInUse(Program& p) {
    TextScreen& s = p.Screen;
    // Used for every placement but 3 to 6; the frame follows from it, here row 4, column 48 to row
    // 9, column 73.
    int r = 5, k = 51;
    switch (p.NoticePlacement) {
        case 3: r = 19, k = 5; break;
        case 4: r = 14, k = 39; break;
        case 5: r = 9, k = 47; break;
        case 6: r = 16, k = 19; break;
        default: break;
    }
    const int row = s.CursorRow(), col = s.CursorCol();
    PopUpFrame(p, r - 1, k - 3, r + 4, k + 22);
    s.Locate(r, k);
    s.Print("  --> NOTICE!");
    s.Locate(r + 1, k);
    s.Print("Another copy is using");
    s.Locate(r + 2, k);
    s.Print("files in this folder.");
    s.Locate(r + 3, k + 1);
    s.Print("Press any key...");
    p.KeyText = UpperKey(WaitKey(p));
    s.Locate(row, col);
}
