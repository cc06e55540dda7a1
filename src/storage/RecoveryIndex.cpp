/*
 * Turns a recovery index into one run of bytes and back, and puts it on the disk through
 * ReplaceFile. Encoding appends the fields in a fixed order and ends with a hash of them. Decoding
 * tests the magic and that hash before it reads a field, then takes the fields in the same order,
 * so the two must change together. A read that runs short is remembered in the reader and judged
 * with the value checks at the end.
 */
#include "storage/RecoveryIndex.h"

#include "platform/Files.h"
#include "shell/Program.h"
#include "storage/FamilyFileLayout.h"
#include "storage/FileHash.h"
#include "storage/FileNameCharacter.h"
#include "storage/RecordSections.h"
#include "storage/ReplaceFile.h"

namespace {

constexpr std::string_view kMagic{"MRVN RECOVERY\r\n\x1a", 16};
constexpr int kVersion = 1;

// The lowest byte goes first: 258 in 2 bytes becomes 2, 1. A negative value arrives as its two's
// complement, so -1 in 2 bytes is FF FF.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads little-endian numbers from the front of a text, noting when it runs short.
struct Reader {
    std::string_view in;
    bool ok = true;
    std::uint64_t Get(int bytes) {
        if (in.size() < static_cast<std::size_t>(bytes)) {
            // Stays false once set, so a caller can read every field and look once at the end.
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t{static_cast<unsigned char>(in[static_cast<std::size_t>(i)])} << (8 * i);
        in.remove_prefix(static_cast<std::size_t>(bytes));
        return v;
    }
    std::string_view Take(std::size_t n) {
        if (in.size() < n) {
            ok = false;
            return {};
        }
        const std::string_view part = in.substr(0, n);
        in.remove_prefix(n);
        return part;
    }
};

// A family file's name as the program makes them: up to 8 characters of a file name and .MRV,
// nothing that could lead out of the folder.
bool PlainFamilyName(std::string_view name) {
    // JONES.MRV has 9 characters and passes; .MRV alone has 4 and fails.
    if (name.size() < 5 || name.size() > 12 || !name.ends_with(".MRV")) return false;
    for (const char c : name.substr(0, name.size() - 4))
        if (c == '.' || !IsFileNameCharacter(c)) return false;
    return true;
}

std::string SlotName(const Program& p, int slot, std::string_view extension) {
    return p.PathPrefix + "(RECOVR" + std::to_string(slot) + "." + std::string(extension) + ")";
}

}  // namespace

std::string EncodeRecoveryIndex(const RecoveryIndex& x) {
    std::string out(kMagic);
    Put(out, kVersion, 2);
    Put(out, static_cast<std::uint64_t>(x.ImageHalf), 2);
    Put(out, static_cast<std::uint64_t>(x.KeptAt), 8);
    Put(out, static_cast<std::uint64_t>(x.FamilySize), 8);
    Put(out, x.FamilyHash, 8);
    Put(out, static_cast<std::uint64_t>(x.ImageSize), 8);
    Put(out, x.ImageHash, 8);
    Put(out, static_cast<std::uint64_t>(x.WorkLength), 8);
    Put(out, x.FamilyName.size(), 2);
    out += x.FamilyName;
    Put(out, x.Sections.size(), 4);
    out += x.Sections;
    // The hash is computed before Put appends it, so it covers everything up to itself.
    Put(out, HashBytes(out), 8);
    return out;
}

bool DecodeRecoveryIndex(std::string_view bytes, RecoveryIndex& x) {
    // The length test keeps the subtraction below from wrapping and leaves a body at least as long
    // as the magic.
    if (bytes.size() < kMagic.size() + 8 || !bytes.starts_with(kMagic)) return false;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader check{bytes.substr(body.size())};
    if (check.Get(8) != HashBytes(body)) return false;

    Reader r{body.substr(kMagic.size())};
    if (r.Get(2) != kVersion) return false;
    // The narrow cast brings the sign back: FF FF is read as 65535 and becomes -1.
    x.ImageHalf = static_cast<std::int16_t>(r.Get(2));
    x.KeptAt = static_cast<std::int64_t>(r.Get(8));
    x.FamilySize = static_cast<std::int64_t>(r.Get(8));
    x.FamilyHash = r.Get(8);
    x.ImageSize = static_cast<std::int64_t>(r.Get(8));
    x.ImageHash = r.Get(8);
    x.WorkLength = static_cast<std::int64_t>(r.Get(8));
    x.FamilyName = std::string(r.Take(static_cast<std::size_t>(r.Get(2))));
    x.Sections = std::string(r.Take(static_cast<std::size_t>(r.Get(4))));
    // All of x is overwritten by now, so its contents mean nothing after false. UsableSections
    // must stand before the last test, which reads a cell out of the sections and holds their size
    // to it exactly.
    return r.ok && r.in.empty() && x.ImageHalf >= -1 && x.ImageHalf <= 1 && x.FamilySize >= -1 && x.ImageSize >= 0 &&
           x.WorkLength >= 0 && PlainFamilyName(x.FamilyName) && UsableSections(x.Sections) &&
           static_cast<std::int64_t>(x.Sections.size()) == layout::MemosOffset(layout::GetInt16(x.Sections, layout::CellOffset(8, 47)));
}

bool WriteRecoveryIndex(Program& p, int slot, const RecoveryIndex& index) {
    const std::string bytes = EncodeRecoveryIndex(index);
    return ReplaceFile(p, RecoveryTempName(p, slot), RecoveryIndexName(p, slot), FileAccess::OwnerOnly,
                       [&](int file) { return p.Disk.WriteBlock(file, 1, bytes); });
}

std::string RecoveryIndexName(const Program& p, int slot) { return SlotName(p, slot, "ME"); }
std::string RecoveryImageName(const Program& p, int slot, int half) { return SlotName(p, slot, "FA" + std::to_string(half)); }
std::string RecoveryTempName(const Program& p, int slot) { return SlotName(p, slot, "$ME"); }
