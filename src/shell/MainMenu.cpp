/*
 * Draws the menu only when needed: drawn is cleared after help or a dialog left with ESC, so the
 * next pass repaints, while a key without a meaning just waits again. The loop returns once a
 * dialog leaves EditExitKey at something other than ExitEsc. X leaves by throwing ProgramExit
 * instead.
 */
#include "shell/MainMenu.h"

#include <utility>

#include "help/HelpMenu.h"
#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "storage/FileDialog.h"

namespace {

void DrawMainMenu(Program& p) {
    TextScreen& s = p.Screen;
    s.Color(7, 0);
    s.Cls();
    // RunProgram blanks entries 1 and up before the menu but entry 0 only after it returns, so
    // entry 0 can still be printed here.
    if (p.View.Pointer != 0) {
        s.Locate(1, 1);
        s.Print("   --> Last file was " + p.FamilyFileName + Entry(p, 0));
    }
    ShowStatus(p, 5);
    PopUpFrame(p, 15, 3, 20, 24);
    s.Locate(16, 7);
    s.Print(" Main Menu  ─┐"_cp);
    s.Locate(17, 20);
    s.Print("↓"_cp);
    PopUpFrame(p, 18, 5, 23, 42);
    const char* items[] = {"H = HELP", "N = Create NEW file", "E = Retrieve EXISTING file", "X = EXIT"};
    for (int i = 0; i < 4; ++i) {
        s.Locate(19 + i, 10);
        s.Print(items[i]);
    }
}

}  // namespace

void MainMenu(Program& p) {
    bool drawn = false;
    for (;;) {
        if (!drawn) DrawMainMenu(p);
        drawn = true;
        // The exchange empties FamilyToOpen before the dialog runs, so ESC there leads to the menu
        // and not to the same name again.
        if (!p.FamilyToOpen.empty()) {
            FileDialog(p, FileDialogKind::Existing, std::exchange(p.FamilyToOpen, {}));
            if (p.EditExitKey != Program::ExitEsc) return;
            drawn = false;
            continue;
        }
        const std::string key = UpperKey(WaitKey(p));
        if (key[0] == 'H') {
            HelpMenu(p);
            drawn = false;
        } else if (key[0] == 'N' || key[0] == 'E') {
            FileDialog(p, key[0] == 'N' ? FileDialogKind::New : FileDialogKind::Existing);
            if (p.EditExitKey != Program::ExitEsc) return;
            drawn = false;
        } else if (key[0] == 'X') {
            ShowStatus(p, 900);
            WaitKey(p);
            p.Screen.Color(7, 0);
            p.Screen.Cls();
            throw ProgramExit{0};
        }
    }
}
