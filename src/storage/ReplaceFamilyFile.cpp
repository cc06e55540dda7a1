#include "storage/ReplaceFamilyFile.h"

#include <string>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "shell/ViewStateCells.h"
#include "storage/WriteFamilyFile.h"

namespace {

// The save's progress on the status line, in its colours: the entry, then the person and the
// topic (counted from 1) whose memo is being copied; the screen is shown after the entries and
// after each person.
struct StatusLineProgress final : FamilyWriteProgress {
    Program& p;
    explicit StatusLineProgress(Program& program) : p(program) { p.Screen.Color(0, p.Colours.StatusBg); }

    // An integer as the screen shows one: a space, the digits, a space.
    static std::string Number(int k) { return " " + std::to_string(k) + " "; }
    void At(int col, const std::string& text) {
        p.Screen.Locate(25, col);
        p.Screen.Print(text);
    }
    void Entry(int k) override { At(13, Number(k)); }
    void EntriesDone() override { p.Con.Show(p.Screen); }
    void PositionsReserved() override { At(14, "   "); }
    void Pair(int person, int topic) override { At(12, Number(person) + std::to_string(topic - 60)); }
    void PersonDone() override { p.Con.Show(p.Screen); }
    void Done() override { At(12, "       "); }
};

}  // namespace

bool ReplaceFamilyFile(Program& p) {
    ViewState& v = p.View;
    RememberPointer(v);
    StoreViewState(p);
    ShowStatus(p, -2);

    // The positions of the memos in the files open now, for a save that does not get through.
    const auto positions = p.Family.MemoPositionTable;
    p.LastError = 0;

    const int file = p.Disk.CreateReplacement(p.FamilyFileName, p.BackupFileName);
    bool written = false;
    if (file != 0 && p.LastError == 0) {
        StatusLineProgress progress(p);
        written = WriteFamilyFile(p, file, progress);
    }
    // Closing a replacement without putting it in place removes the new file.
    const bool placed = written ? !Failed(p, p.Disk.PutReplacementInPlace(file)) : (p.Disk.Close(file), false);
    if (placed) return true;
    Failed(p, false);
    p.Family.MemoPositionTable = positions;
    ReportFailure(p);
    return false;
}
