// libFuzzer target for the family file reader. Each input is written as FUZZ.MRV into a scratch
// folder and opened as the file dialog opens a family. A refused file must be left exactly as it
// was, with no work file made for it. A file that is taken has every memo read, is saved as F10
// saves it, and is opened again: the saved file must be taken and give back the same record,
// the old file must wait, unchanged, as the backup, and the workspace must be able to show the
// family.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FolderProgram.h"
#include "shell/ViewStateCells.h"
#include "storage/FamilyFileLayout.h"
#include "storage/LoadMemoLines.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "workspace/RunWorkspace.h"

namespace {

const std::string kTyped = "FUZZ", kFamily = "FUZZ.MRV", kBackup = "FUZZ.BAK";

// The file dialog's way in; true when the family was taken. A refusal shows its notice, which
// waits for a key.
bool Open(Program& p) {
    OpenFamilyFile(p);
    if (p.LastError != 0 || p.Family.MatchGrid(47, 47) != FileSignature) return false;
    LoadViewState(p);
    return true;
}

// What a family file carries: the entries in use, the grid with the view state, and for each
// person and topic whether it has a memo and the memo's lines.
struct Record {
    std::vector<std::string> entries;
    std::vector<std::int16_t> grid;
    std::vector<bool> hasMemo;
    std::vector<std::string> memoLines;
};

void TakeEntriesAndGrid(const Program& p, Record& r) {
    r.entries.clear();
    r.grid.clear();
    for (int k = -47; k <= p.View.LastTopic; ++k) r.entries.push_back(p.Family.EntryTable[k]);
    for (int row = 0; row <= 47; ++row)
        for (int j = 47; j <= 60; ++j) r.grid.push_back(p.Family.MatchGrid(row, j));
}

void TakeMemos(Program& p, Record& r) {
    for (int person = 1; person <= 47; ++person) {
        for (int t = FirstTopic; t <= p.View.LastTopic; ++t) {
            p.MemoPosition = p.Family.MemoPositionTable(person, t);
            r.hasMemo.push_back(p.MemoPosition != 0);
            LoadMemoLines(p);
            for (int k = 0; k <= 17; ++k) r.memoLines.push_back(p.Family.MemoLines[k]);
        }
    }
}

// The workspace as the shell starts it on a family just opened: it draws the family and waits for
// the first key, where the empty key script ends it.
void ShowWorkspace(Program& p) {
    try {
        RunWorkspace(p);
    } catch (const ScriptEnded&) {
        return;
    }
    Fail("the workspace ended without a key");
}

void CheckRefused(const std::string& input) {
    if (ReadHostFile(ScratchFolder() + "/" + kFamily) != input) Fail("a refused file was changed");
    if (FolderNames(ScratchFolder()) != std::vector<std::string>{kFamily}) Fail("a refused file left other files behind");
}

void CheckRoundTrip(const std::string& input, FolderProgram& first) {
    Program& p = first.p;
    Record before;
    TakeMemos(p, before);
    SaveFamilyFile(p);
    if (p.LastError != 0) Fail("saving a family that was taken failed with " + std::to_string(p.LastError));
    // The record as it was saved, the view state the save stores included.
    TakeEntriesAndGrid(p, before);

    FolderProgram second(ScratchFolder(), kTyped);
    try {
        // No key for a notice: one means the saved file was refused.
        if (!Open(second.p)) Fail("the saved file was refused");
    } catch (const ScriptEnded&) {
        Fail("the saved file was refused");
    }
    Record after;
    TakeMemos(second.p, after);
    TakeEntriesAndGrid(second.p, after);
    if (after.entries != before.entries) Fail("the entries changed on the way through a save");
    if (after.grid != before.grid) Fail("the marks or the view state changed on the way through a save");
    if (after.hasMemo != before.hasMemo) Fail("a memo was lost or gained on the way through a save");
    if (after.memoLines != before.memoLines) Fail("a memo's lines changed on the way through a save");
    if (ReadHostFile(ScratchFolder() + "/" + kBackup) != input) Fail("the backup is not the file that was opened");
    ShowWorkspace(second.p);
}

// The reader judges at most the first 56578 bytes (sections 1 to 3 of 250 topics); what lies
// beyond is memo text, and a longer input only makes each run slower, since every memo is read
// and copied to its end, a damaged one to the end of the file.
constexpr std::size_t kMaxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string& folder = ScratchFolder();
    WriteHostFile(folder + "/" + kFamily, input);
    {
        FolderProgram first(folder, kTyped);
        first.con.Push("k");  // for the notice of a refusal
        if (Open(first.p)) CheckRoundTrip(input, first);
        else CheckRefused(input);
    }
    EmptyFolder(folder);
    return 0;
}
