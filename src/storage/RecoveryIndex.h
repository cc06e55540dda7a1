// The recovery of a family: what was kept of it after its last finished change, for a start
// after an unexpected end. A folder holds up to RecoverySlots of them, slot by slot:
//
//   (RECOVRn.ME)    the index, below; always whole (it is only ever replaced in one step)
//   (RECOVRn.FA0)   a family file image: the family file as the work began from it, or the
//   (RECOVRn.FA1)     recovered family written out whole; the index names the one it uses
//
// with the work file (DELETE!.ME) of the folder for the memos written since. All are readable
// by their owner only. The index, its numbers little-endian:
//
//   16  "MRVN RECOVERY\r\n" and byte 26
//    2  format version, 1
//    2  the image it uses: 0 or 1 for (RECOVRn.FA0) or (RECOVRn.FA1), -1 none
//    8  when the change was kept, seconds since 1970 (UTC)
//    8  size of the family file the work began from, -1 when there was none (a new family)
//    8  its fingerprint (FileHash.h)
//    8  size of the image, 8 its fingerprint
//    8  how many bytes of the work file the record refers to
//    2  length of the family file's name, then the name (code page 437, such as JONES.MRV)
//    4  length of the record, then the record: sections 1 to 3 of a family file with the view
//       state in column 47, and memo positions above 0 in the image, below 0 in the work file
//    8  fingerprint of every byte before it
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Program;

inline constexpr int RecoverySlots = 8;

struct RecoveryIndex {
    int ImageHalf = -1;
    std::int64_t KeptAt = 0;
    std::int64_t FamilySize = -1;
    std::uint64_t FamilyHash = 0;
    std::int64_t ImageSize = 0;
    std::uint64_t ImageHash = 0;
    std::int64_t WorkLength = 0;
    std::string FamilyName;
    std::string Sections;
};

std::string EncodeRecoveryIndex(const RecoveryIndex& index);
// False for anything that is not a whole index of this format, with a plain family file name
// of this folder and sound sections.
bool DecodeRecoveryIndex(std::string_view bytes, RecoveryIndex& index);

// Replaces the slot's index with `index` in one step (ReplaceFile.h).
bool WriteRecoveryIndex(Program& p, int slot, const RecoveryIndex& index);

// The names of a slot's files, in the folder of the work file (PathPrefix).
std::string RecoveryIndexName(const Program& p, int slot);
std::string RecoveryImageName(const Program& p, int slot, int half);
std::string RecoveryTempName(const Program& p, int slot);
