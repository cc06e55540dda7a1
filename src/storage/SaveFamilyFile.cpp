#include "storage/SaveFamilyFile.h"

#include <string>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "shell/ViewStateCells.h"
#include "storage/BlankWorkFile.h"
#include "storage/CloseAllFiles.h"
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

// The name under which the previous family file waits while the names are turned round one at a
// time, on a filesystem that cannot swap two names in one step.
std::string SpareName(const Program& p) {
    return p.BackupFileName.substr(0, p.BackupFileName.size() - 4) + ".$$$";
}

// Puts the new file (under BackupFileName) in the family file's place and the previous family
// file under BackupFileName, then makes the directory durable. False, with every name as it
// was, when that failed.
bool PutInPlace(Program& p) {
    const std::string& family = p.FamilyFileName;
    const std::string& fresh = p.BackupFileName;
    enum class How { Renamed, Exchanged, Rotated } how;

    if (!p.Disk.Exists(family)) {
        // The first save of a new family: there is nothing to keep.
        if (Failed(p, p.Disk.Rename(fresh, family))) return false;
        how = How::Renamed;
    } else {
        const ExchangeResult swapped = p.Disk.Exchange(fresh, family);
        if (swapped == ExchangeResult::Failed) {
            Failed(p, false);
            return false;
        }
        how = How::Exchanged;
        if (swapped == ExchangeResult::NotOffered) {
            const std::string spare = SpareName(p);
            if (Failed(p, p.Disk.Rename(family, spare))) return false;
            if (Failed(p, p.Disk.Rename(fresh, family))) {
                p.Disk.Rename(spare, family);
                return false;
            }
            // The new file is in place; the previous one keeps its spare name if this fails.
            p.Disk.Rename(spare, fresh);
            p.LastError = 0;
            how = How::Rotated;
        }
    }

    if (!Failed(p, p.Disk.SyncDirectoryOf(family))) return true;
    // Not durable: the names go back, so that the user saves again on the old state.
    const std::int16_t error = p.LastError;
    if (how == How::Exchanged) p.Disk.Exchange(fresh, family);
    else if (how == How::Renamed) p.Disk.Rename(family, fresh);
    else if (p.Disk.Rename(fresh, SpareName(p))) {
        p.Disk.Rename(family, fresh);
        p.Disk.Rename(SpareName(p), family);
    }
    p.LastError = error;
    return false;
}

}  // namespace

void SaveFamilyFile(Program& p) {
    ViewState& v = p.View;
    RememberPointer(v);
    StoreViewState(p);
    ShowStatus(p, -2);

    // The positions of the memos in the files open now, for a save that does not get through.
    const auto positions = p.Family.MemoPositionTable;
    p.LastError = 0;

    // A fresh file for the backup name, rather than emptying the old one in place: the old
    // backup may still be the file open for reading.
    if (p.Disk.Exists(p.BackupFileName)) p.Disk.Remove(p.BackupFileName);
    int file = 0;
    if (p.LastError == 0) file = p.Disk.CreateEmpty(p.BackupFileName);
    bool written = false;
    if (file != 0 && p.LastError == 0) {
        StatusLineProgress progress(p);
        written = WriteFamilyFile(p, file, progress);
    }
    // Every byte on the disk before the new file can take the family file's name.
    written = written && !Failed(p, p.Disk.Sync(file));
    written = p.Disk.Close(file) && written;

    if (!written || !PutInPlace(p)) {
        Failed(p, false);
        p.Family.MemoPositionTable = positions;
        if (file != 0 && !written) {
            // A new file without all its bytes is no family file: it does not stay under the
            // backup name, where it would pass for the previous version.
            const std::int16_t error = p.LastError;
            p.Disk.Remove(p.BackupFileName);
            p.LastError = error;
        }
        return ReportFailure(p);
    }

    // The new family file is in place and holds every memo: the work file has done its work.
    BlankWorkFile(p);
    CloseAllFiles(p);
    if (p.Disk.Exists(p.WorkFileName)) p.Disk.Remove(p.WorkFileName);
    p.LastError = 0;
}
