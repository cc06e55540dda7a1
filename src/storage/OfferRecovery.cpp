#include "storage/OfferRecovery.h"

#include <string>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "storage/FileHash.h"
#include "storage/KeepRecovery.h"
#include "storage/MakeFileName.h"
#include "storage/OpenFamilyFile.h"
#include "storage/QuietDisk.h"
#include "storage/RebaseRecovery.h"
#include "storage/RecoveryIndex.h"
#include "storage/ReplaceFile.h"

namespace {

bool ReadIndex(Program& p, int slot, RecoveryIndex& index) {
    QuietDisk quiet(p.Disk);
    const std::string name = RecoveryIndexName(p, slot);
    if (!p.Disk.Exists(name)) return false;
    const int file = p.Disk.OpenRead(name);
    std::string bytes;
    std::int64_t size = 0;
    const bool read = file != 0 && ReadWholeFile(p, file, size, [&](std::string_view piece) {
        bytes += piece;
        return bytes.size() <= 1 << 20;  // an index is some 60 KB
    });
    p.Disk.Close(file);
    return read && DecodeRecoveryIndex(bytes, index);
}

// Whether the family file is still the one the recovery was made from (or still missing).
bool FamilyFileUnchanged(Program& p, const RecoveryIndex& index) {
    QuietDisk quiet(p.Disk);
    const std::string name = p.PathPrefix + index.FamilyName;
    if (!p.Disk.Exists(name)) return index.FamilySize == -1;
    if (index.FamilySize == -1) return false;
    const int file = p.Disk.OpenRead(name);
    std::int64_t size = 0;
    std::uint64_t hash = 0;
    const bool same = file != 0 && HashOpenFile(p, file, size, hash) && size == index.FamilySize && hash == index.FamilyHash;
    p.Disk.Close(file);
    return same;
}

// A family file name of this folder that is free: the name with a number in its last places.
std::string FreeFamilyName(Program& p, const std::string& name) {
    const std::string base = name.substr(0, name.size() - 4);
    for (int n = 1; n <= 999; ++n) {
        const std::string digits = std::to_string(n);
        const std::string candidate = base.substr(0, 8 - digits.size()) + digits + ".MRV";
        if (!p.Disk.Exists(p.PathPrefix + candidate)) return candidate;
    }
    return "";
}

// What the dialog had (the names it set for the typed name, the record, the view), kept while a
// recovery is worked on and put back when the dialog goes on with the typed name.
struct DialogState {
    std::string family, backup, work;
    FamilyRecord record;
    ViewState view;
    explicit DialogState(const Program& p)
        : family(p.FamilyFileName), backup(p.BackupFileName), work(p.WorkFileName), record(p.Family), view(p.View) {}
    void Restore(Program& p) const {
        if (p.FamilyFile != 0) p.Disk.Close(p.FamilyFile);
        p.FamilyFile = 0;
        p.FamilyFileName = family;
        p.BackupFileName = backup;
        p.WorkFileName = work;
        p.Family = record;
        p.View = view;
    }
};

bool Failure(Program& p) {
    p.LastError = 0;
    ShowNotice(p, 1);
    return false;
}

bool Recover(Program& p, int slot, RecoveryIndex& index) {
    const DialogState typed(p);
    MakeFileName(p, index.FamilyName, 1);
    // Every memo goes into the image: the work file then starts empty.
    p.LastError = 0;
    if (!RebaseRecovery(p, slot, index) || Failed(p, p.Disk.Truncate(p.WorkFile))) {
        typed.Restore(p);
        return Failure(p);
    }
    GoOnKeeping(p, slot, index.ImageHalf, index.FamilySize, index.FamilyHash);
    p.Recovery.ImageSize = index.ImageSize;
    p.Recovery.ImageHash = index.ImageHash;
    return true;
}

// The recovered family as a family file of its own, opened as "E" would open it.
bool KeepAsNew(Program& p, int slot, RecoveryIndex& index, const std::string& fresh) {
    const DialogState typed(p);
    if (!RebaseRecovery(p, slot, index)) {
        typed.Restore(p);
        return Failure(p);
    }
    MakeFileName(p, fresh, 1);
    const int image = p.FamilyFile;
    bool copied = false;
    {
        QuietDisk quiet(p.Disk);
        std::int64_t size = 0;
        std::uint64_t hash = 0;
        copied = ReplaceFile(p, RecoveryTempName(p, slot), p.FamilyFileName, FileAccess::Everyone,
                             [&](int file) { return CopyWholeFile(p, image, file, size, hash); });
    }
    p.Disk.Close(image);
    p.FamilyFile = 0;
    if (!copied) {
        typed.Restore(p);
        return Failure(p);
    }
    RemoveRecoverySlot(p, slot);
    OpenFamilyFile(p);
    if (p.LastError != 0 || p.Family.MatchGrid(47, 47) != FileSignature) return false;
    BeginKeeping(p, KeepFrom::File);
    return true;
}

// The recovery made whole by itself and left for a later start; what the dialog had stays.
bool Detach(Program& p, int slot, RecoveryIndex& index) {
    const DialogState typed(p);
    const bool ok = RebaseRecovery(p, slot, index);
    typed.Restore(p);
    return ok || Failure(p);
}

}  // namespace

bool RecoveryInFolder(Program& p) {
    for (int slot = 0; slot < RecoverySlots; ++slot)
        if (p.Disk.Exists(RecoveryIndexName(p, slot))) return true;
    return false;
}

RecoveryOutcome OfferRecovery(Program& p) {
    for (int slot = 0; slot < RecoverySlots; ++slot) {
        RecoveryIndex index;
        if (!ReadIndex(p, slot, index)) continue;
        if (FamilyFileUnchanged(p, index)) {
            ShowNoticeLines(p, "Unsaved work found for", index.FamilyName + ". Recover?", true);
            if (p.KeyText == "Y") return Recover(p, slot, index) ? RecoveryOutcome::Recovered : RecoveryOutcome::Blocked;
        } else if (const std::string fresh = FreeFamilyName(p, index.FamilyName); !fresh.empty()) {
            ShowNoticeLines(p, index.FamilyName + " changed.", "Keep as " + fresh + "?", true);
            if (p.KeyText == "Y") return KeepAsNew(p, slot, index, fresh) ? RecoveryOutcome::Recovered : RecoveryOutcome::Blocked;
        }
        ShowNoticeLines(p, "Discard the unsaved", "work for good?", true);
        if (p.KeyText == "Y") {
            RemoveRecoverySlot(p, slot);
            continue;
        }
        if (index.WorkLength > 0 && !Detach(p, slot, index)) return RecoveryOutcome::Blocked;
    }
    return RecoveryOutcome::None;
}
