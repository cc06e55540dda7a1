/*
 * Gathers a recovery's record and memos into one new image, then points the index at it. The
 * recovered record is loaded first, because the checks and the writing both work from it. The new
 * image is written beside the old one and read back before the index changes, and the old image is
 * shredded last.
 */
#include "storage/RebaseRecovery.h"

#include <string>

#include "platform/Files.h"
#include "shell/Program.h"
#include "shell/ViewStateCells.h"
#include "storage/FamilyFileLayout.h"
#include "storage/FileHash.h"
#include "storage/QuietDisk.h"
#include "storage/RecordSections.h"
#include "storage/RecoveryIndex.h"
#include "storage/ReplaceFile.h"
#include "storage/ShredFile.h"
#include "storage/WriteFamilyFile.h"

namespace {

// Whether every memo position points into what the image and the work file hold.
bool PositionsFit(const Program& p, const RecoveryIndex& index) {
    const int n = p.View.LastTopic;
    // Positions count from 1, so the first memo byte is one past the offset.
    const std::int64_t imageFirst = layout::MemosOffset(n) + 1;
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int t = FirstTopic; t <= n; ++t) {
            // In 64 bits, -v cannot overflow even for the lowest 32-bit position.
            const std::int64_t v = p.Family.MemoPositionTable(person, t);
            if (v > 0 && (index.ImageHalf < 0 || v < imageFirst || v > index.ImageSize)) return false;
            if (v < 0 && -v > index.WorkLength) return false;
        }
    return true;
}

// Opens an image for reading and reads its size and fingerprint.
bool OpenImage(Program& p, const std::string& name, int& file, std::int64_t& size, std::uint64_t& hash) {
    // The handle goes to the caller even when hashing fails, so the caller closes it.
    file = p.Disk.OpenRead(name);
    return file != 0 && HashOpenFile(p, file, size, hash);
}

}  // namespace

// A failure still leaves the recovery's record and view in `p` and FamilyFile at 0; the callers
// put their own state back.
bool RebaseRecovery(Program& p, int slot, RecoveryIndex& index) {
    QuietDisk quiet(p.Disk);
    LoadSections(p, index.Sections);
    LoadViewState(p);

    int old = 0;
    std::int64_t size = 0;
    std::uint64_t hash = 0;
    const bool imageSound = index.ImageHalf < 0 || (OpenImage(p, RecoveryImageName(p, slot, index.ImageHalf), old, size, hash) &&
                                                    size == index.ImageSize && hash == index.ImageHash);
    const bool sound = imageSound && p.Disk.Length(p.WorkFile) >= index.WorkLength && PositionsFit(p, index);
    // Half 0 gives 1; half 1, or no image (negative), gives 0.
    const int half = index.ImageHalf == 0 ? 1 : 0;
    const std::string image = RecoveryImageName(p, slot, half);
    // LoadMemoLines reads positive positions through FamilyFile, so the old image stands there
    // during the writing.
    p.FamilyFile = old;
    FamilyWriteProgress quietly;
    const bool written = sound && ReplaceFile(p, RecoveryTempName(p, slot), image, FileAccess::OwnerOnly,
                                              [&](int file) { return WriteFamilyFile(p, file, quietly); });
    p.Disk.Close(old);
    p.FamilyFile = 0;
    p.LastError = 0;
    if (!written) return false;

    RecoveryIndex next = index;
    next.ImageHalf = half;
    next.WorkLength = 0;
    next.Sections = RecordSections(p);
    // Its size and fingerprint as read back from the disk.
    int fresh = 0;
    if (!OpenImage(p, image, fresh, next.ImageSize, next.ImageHash) || !WriteRecoveryIndex(p, slot, next)) {
        p.Disk.Close(fresh);
        ShredFile(p, image);  // the index on the disk still names the old image
        return false;
    }
    // Any earlier, and a stop here could leave the index naming an image that is gone.
    if (index.ImageHalf >= 0) ShredFile(p, RecoveryImageName(p, slot, index.ImageHalf));
    index = next;
    p.FamilyFile = fresh;
    return true;
}
