#include "storage/KeepRecovery.h"

#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "shell/Program.h"
#include "storage/AppendMemo.h"
#include "storage/FileHash.h"
#include "storage/QuietDisk.h"
#include "storage/RecordSections.h"
#include "storage/RecoveryIndex.h"
#include "storage/ReplaceFile.h"
#include "storage/ShredFile.h"

namespace {

// Whether the family's data differ: entries, marks, memo positions (not the view, the memo
// lines on the screen, nor entry 0, the main menu's note of the last family).
bool Differs(const FamilyRecord& a, const FamilyRecord& b) {
    for (int k = -47; k <= LastTopicSlot; ++k)
        if (k != 0 && a.EntryTable[k] != b.EntryTable[k]) return true;
    for (int r = 0; r <= 47; ++r)
        for (int j = 48; j <= 60; ++j)
            if (a.MatchGrid(r, j) != b.MatchGrid(r, j)) return true;
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int t = FirstTopic; t <= LastTopicSlot; ++t)
            if (a.MemoPositionTable(person, t) != b.MemoPositionTable(person, t)) return true;
    return false;
}

void Capture(Program& p) {
    RecoveryState& r = p.Recovery;
    r.Kept = p.Family;
    r.Image = RecordSections(p);
}

int FreeSlot(Program& p) {
    for (int slot = 0; slot < RecoverySlots; ++slot)
        if (!p.Disk.Exists(RecoveryIndexName(p, slot))) return slot;
    return -1;
}

// The family file as the work began from it, copied whole into the slot's image, with its
// size and fingerprint; a new family has none.
bool MakeImage(Program& p) {
    RecoveryState& r = p.Recovery;
    if (p.FamilyFile == 0) {
        r.ImageHalf = -1;
        r.FamilySize = -1;
        r.BaseMade = true;
        return true;
    }
    std::int64_t size = 0;
    std::uint64_t hash = kHashStart;
    const int half = 0;
    const bool ok = ReplaceFile(p, RecoveryTempName(p, r.Slot), RecoveryImageName(p, r.Slot, half), FileAccess::OwnerOnly,
                                [&](int file) { return CopyWholeFile(p, p.FamilyFile, file, size, hash); });
    if (!ok) return false;
    r.ImageHalf = half;
    r.FamilySize = r.ImageSize = size;
    r.FamilyHash = r.ImageHash = hash;
    r.BaseMade = true;
    return true;
}

bool WriteIndex(Program& p) {
    const RecoveryState& r = p.Recovery;
    RecoveryIndex x;
    x.ImageHalf = r.ImageHalf;
    x.KeptAt = Clock::HostEpochSeconds();
    x.FamilySize = r.FamilySize;
    x.FamilyHash = r.FamilyHash;
    x.ImageSize = r.ImageHalf >= 0 ? r.ImageSize : 0;
    x.ImageHash = r.ImageHalf >= 0 ? r.ImageHash : 0;
    x.WorkLength = r.WorkLength;
    const std::string& name = p.FamilyFileName;
    x.FamilyName = name.substr(p.PathPrefix.size());
    x.Sections = r.Image;
    return WriteRecoveryIndex(p, r.Slot, x);
}

// What is being typed, put into the record as if it had been finished: an entry's text, or
// the memo being edited, written to the work file.
void FinishTyping(Program& p) {
    const TypingState& t = p.Typing;
    if (t.Entry != 0 && t.Text != nullptr) {
        StoreEntry(p, t.Entry, *t.Text);
    } else if (t.MemoLine >= 1 && t.MemoLine <= 16 && p.WorkFile != 0) {
        auto lines = p.Family.MemoLines;
        if (t.Text != nullptr) lines[t.MemoLine] = *t.Text;
        const std::string bytes = MemoBytes(lines);
        std::int32_t& position = p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic);
        if (bytes.empty()) {
            position = 0;
            return;
        }
        const std::int64_t q = p.Disk.Length(p.WorkFile) + 1;
        if (q >= 1 && q <= INT32_MAX && p.Disk.WriteBlock(p.WorkFile, q, bytes) && p.Disk.Flush(p.WorkFile))
            position = static_cast<std::int32_t>(-q);
    }
}

void KeepBeforeEnd(Program& p) {
    if (!p.Recovery.Active) return;
    QuietDisk quiet(p.Disk);
    FinishTyping(p);
    if (Differs(p.Family, p.Recovery.Kept) || p.Recovery.Pending) {
        Capture(p);
        p.Recovery.Pending = true;
        WriteRecovery(p);
    }
}

}  // namespace

void InstallRecoveryHooks(Program& p) {
    p.Recovery.Write = WriteRecovery;
    p.Recovery.End = KeepBeforeEnd;
}

void BeginKeeping(Program& p, KeepFrom from) {
    RecoveryState& r = p.Recovery;
    r.Active = true;
    r.Pending = false;
    r.Kept = from == KeepFrom::Nothing ? FamilyRecord{} : p.Family;
    r.BaseMade = false;
    r.ImageHalf = -1;
    r.FamilySize = -1;
    r.WorkSynced = 0;
    r.Told = false;
    r.Slot = FreeSlot(p);
    // Every slot taken: the work goes on without a recovery, and the user hears of it.
    r.Failing = r.Slot < 0;
}

void GoOnKeeping(Program& p, int slot, int imageHalf, long long familySize, unsigned long long familyHash) {
    BeginKeeping(p, KeepFrom::File);
    RecoveryState& r = p.Recovery;
    r.Slot = slot;
    r.Failing = false;
    r.ImageHalf = imageHalf;
    r.BaseMade = true;
    r.FamilySize = familySize;
    r.FamilyHash = familyHash;
}

void NoteChanges(Program& p) {
    RecoveryState& r = p.Recovery;
    if (!r.Active || !Differs(p.Family, r.Kept)) return;
    QuietDisk quiet(p.Disk);
    Capture(p);
    if (!r.Pending) {
        r.Pending = true;
        r.ChangedAt = p.Time.Timer();
    }
}

void WriteRecovery(Program& p) {
    RecoveryState& r = p.Recovery;
    if (!r.Active || !r.Pending) return;
    r.Pending = false;
    QuietDisk quiet(p.Disk);
    bool ok = r.Slot >= 0;
    // The work file's length now covers every memo the captured record points at, and those
    // bytes never change while the family is open.
    r.WorkLength = p.WorkFile != 0 ? p.Disk.Length(p.WorkFile) : 0;
    ok = ok && r.WorkLength >= 0;
    if (ok && !r.BaseMade) ok = MakeImage(p);
    // The memos the record points at are on the disk before the index that points at them.
    if (ok && r.WorkLength > r.WorkSynced) {
        ok = p.Disk.Sync(p.WorkFile);
        if (ok) r.WorkSynced = r.WorkLength;
    }
    ok = ok && WriteIndex(p);
    if (ok) {
        r.Failing = false;
        r.Told = false;
        return;
    }
    // Tried again after the delay; the recovery on the disk stays as it was.
    r.Failing = true;
    r.Pending = true;
    r.ChangedAt = p.Time.Timer();
}

bool RecoveryTroubleToTell(Program& p) {
    RecoveryState& r = p.Recovery;
    if (!r.Active || !r.Failing || r.Told) return false;
    r.Told = true;
    return true;
}

void RemoveRecoverySlot(Program& p, int slot) {
    QuietDisk quiet(p.Disk);
    bool removed = false;
    for (const std::string& name : {RecoveryIndexName(p, slot), RecoveryImageName(p, slot, 0), RecoveryImageName(p, slot, 1)}) {
        removed = removed || p.Disk.Exists(name);
        ShredFile(p, name);
    }
    if (p.Disk.Exists(RecoveryTempName(p, slot))) p.Disk.Remove(RecoveryTempName(p, slot));
    if (removed) p.Disk.SyncDirectoryOf(RecoveryIndexName(p, slot));
}

void DropRecovery(Program& p) {
    RecoveryState& r = p.Recovery;
    if (r.Active && r.Slot >= 0) RemoveRecoverySlot(p, r.Slot);
    r.Active = false;
    r.Pending = false;
}
