#include "storage/OpenFamilyFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/CloseAllFiles.h"
#include "storage/CreateWorkFile.h"
#include "storage/FamilyFileLayout.h"
#include "storage/RecordSections.h"

namespace {

// Whether every memo position in `section` (4 bytes each) is 0 or lies in section 4, which
// begins after offset `first`, of a file of `length` bytes. In unsigned terms a set position v
// is good when v - (first + 1) < last - first. Judged without an early way out, eight at a
// time in separate lanes, which the compiler can overlap.
bool PositionsWithin(std::string_view section, std::int64_t first, std::int64_t length) {
    const auto lo = static_cast<std::uint32_t>(first + 1);
    const auto span = static_cast<std::uint32_t>(std::clamp<std::int64_t>(length, first, INT32_MAX) - first);
    const auto bad = [&](std::size_t i) {
        const auto v = static_cast<std::uint32_t>(layout::GetInt32(section, static_cast<std::int64_t>(4 * i)));
        return static_cast<std::uint32_t>(v != 0) & static_cast<std::uint32_t>(v - lo >= span);
    };
    const std::size_t count = section.size() / 4;
    std::uint32_t lanes[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (std::size_t j = 0; j < 8; ++j) lanes[j] |= bad(i + j);
    for (; i < count; ++i) lanes[0] |= bad(i);
    std::uint32_t any = 0;
    for (const std::uint32_t lane : lanes) any |= lane;
    return any == 0;
}

// Whether the bytes read from the start of a file of `length` bytes are a family file this
// program can work on: sections 1 to 3 sound, and every memo position in section 4 of this file.
bool Usable(std::string_view bytes, std::int64_t length) {
    if (!UsableSections(bytes)) return false;
    const int n = layout::GetInt16(bytes, layout::CellOffset(8, 47));
    return PositionsWithin(bytes.substr(static_cast<std::size_t>(layout::PositionsOffset(n)), static_cast<std::size_t>(188 * (n - 60))),
                           layout::MemosOffset(n), length);
}

}  // namespace

void OpenFamilyFile(Program& p) {
    ShowStatus(p, -3);
    p.LastError = 0;
    const int file = p.Disk.OpenRead(p.FamilyFileName);
    if (p.LastError == 53) {
        ShowNotice(p, 53);
        return;
    }

    // The file is read and judged before the work file is created, so that a file that is
    // refused leaves the work file (perhaps the only copy of an interrupted session's memos)
    // as it was. Sections 1 to 3 are read where they lie in the file's buffer, which holds them
    // whole whatever the highest topic.
    static_assert(layout::MemosOffset(layout::HighestLastTopic) <= static_cast<std::int64_t>(Files::BufferSize));
    std::string_view bytes;
    std::int64_t length = -1;
    if (file != 0 && p.LastError == 0) length = p.Disk.Length(file);
    if (length >= 0 && p.LastError == 0)
        bytes = p.Disk.ReadView(file, 1).substr(0, static_cast<std::size_t>(std::min(length, layout::MemosOffset(layout::HighestLastTopic))));
    if (Failed(p, file != 0)) {
        p.Disk.Close(file);
        ShowNotice(p, 1);
        return;
    }
    if (!Usable(bytes, length)) {
        // The record keeps none of this file's data, and its signature cell says so.
        // A file that is not the program's is given up at once: nothing stays open on it.
        p.Family.MatchGrid(47, 47) = 0;
        p.Disk.Close(file);
        ShowNotice(p, 302);
        return;
    }

    CreateWorkFile(p);
    if (p.LastError != 0) {
        p.Disk.Close(file);
        return;
    }
    p.FamilyFile = file;

    LoadSections(p, bytes);
}
