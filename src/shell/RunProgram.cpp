#include "shell/RunProgram.h"

#include "help/TitleScreen.h"
#include "platform/Cp437.h"
#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Keys.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/KeepRecovery.h"
#include "workspace/RunWorkspace.h"

namespace {

// The monitor question, on the row the cursor is on; Ctrl+C here ends the program at once.
bool AskColourMonitor(Program& p) {
    TextScreen& s = p.Screen;
    s.Locate(s.CursorRow(), 1);
    s.Print("   ▒▒ Are you using a COLOR monitor?  <Y/N>"_cp);
    s.CursorShape(6, 7);
    s.ShowCursor(true);
    for (;;) {
        const std::string key = UpperKey(WaitKey(p));
        if (key == "Y") return true;
        if (key == "N") return false;
        if (key == KeyCtrlC) throw ProgramExit{130};
    }
}

}  // namespace

void StartUp(Program& p) {
    p.Family = FamilyRecord{};
    p.Disk.SetTrap([&p](int error) { return DiskErrorTrap(p, error); });
    InstallRecoveryHooks(p);
    SetColourScheme(p, AskColourMonitor(p));
    // A family named on the command line goes straight to its dialog: no title screens.
    if (p.FamilyToOpen.empty()) TitleScreen(p);
    else p.Screen.ShowCursor(false);
    p.View.LastTopic = 61;
}

void RunProgram(Program& p) {
    StartUp(p);
    for (;;) {
        // The previous family's names, categories and topics, as far as it used them.
        for (int k = 1; k <= p.View.LastTopic; ++k) StoreEntry(p, k, "");
        MainMenu(p);
        StoreEntry(p, 0, "");
        p.Export.ExportPointerRow = 4;
        p.Export.ExportChoiceRow = 4;
        p.Export.ExportDestinationRow = 18;
        // The current memo was a pair of the family before; this one has none until its preview.
        p.MemoPerson = 0;
        p.MemoTopic = 0;
        p.Family.MemoLines[0].clear();
        LoadViewState(p);
        RunWorkspace(p);
        p.Family.MatchGrid.Fill(0);
        p.Family.MemoPositionTable.Fill(0);
    }
}
