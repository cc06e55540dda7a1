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

namespace {

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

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

// Whether the bytes read from the start of a file of `length` bytes are a family file this program can work on: section 1 complete with
// the signature, a highest topic in 61..310, sections 2 and 3 complete, every memo position in
// section 4 of this file, and a view state that the workspace can use.
bool Usable(std::string_view bytes, std::int64_t length) {
    using namespace layout;
    const auto have = static_cast<std::int64_t>(bytes.size());
    if (have < GridBytes) return false;
    const auto cell = [&](int r) { return static_cast<int>(GetInt16(bytes, CellOffset(r, 47))); };
    if (cell(47) != FileSignature) return false;
    const int n = cell(8);
    if (!Within(n, LowestLastTopic, HighestLastTopic)) return false;
    if (have < MemosOffset(n)) return false;

    const int pointer = cell(1), memoIndex = cell(3), mode = cell(12), topics = n - 60;
    if (!Within(mode, 0, 2)) return false;
    // The pointer is on a person or on the other side that its mode has: the description line
    // in Tree Mode, the topic list in Memo Mode, the category list in Match-Up Mode.
    const bool otherSide = mode == 0 ? Within(pointer, -47, -1) : mode == 1 ? Within(pointer, 61, 69) : Within(pointer, 48, 60);
    if (!Within(pointer, 1, 47) && !otherSide) return false;
    if (!Within(cell(2), 1, 60)) return false;
    if (!(Within(memoIndex, 1, 47) || Within(memoIndex, 61, HighestLastTopic))) return false;
    if (!Within(cell(4), 1, 47) || !Within(cell(5), 48, 60) || !Within(cell(6), 61, 69)) return false;
    if (!Within(cell(7), 48, 60)) return false;
    // The topic list brings its scroll back into range by one step each way.
    if (!Within(cell(14), -topics, 2 * topics - 1)) return false;

    return PositionsWithin(bytes.substr(static_cast<std::size_t>(PositionsOffset(n)), static_cast<std::size_t>(188 * (n - 60))),
                           MemosOffset(n), length);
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
        CloseAllFiles(p);
        ShowNotice(p, 302);
        return;
    }

    CreateWorkFile(p);
    if (p.LastError != 0) {
        p.Disk.Close(file);
        return;
    }
    p.FamilyFile = file;

    using namespace layout;
    for (int r = 0; r <= 47; ++r)
        for (int j = 47; j <= 60; ++j) p.Family.MatchGrid(r, j) = GetInt16(bytes, CellOffset(r, j));
    const int n = p.Family.MatchGrid(8, 47);
    for (int k = -47; k <= n; ++k)
        p.Family.EntryTable[k].assign(bytes, static_cast<std::size_t>(EntriesOffset() + 23 * (k + 47)), EntryWidth);
    for (int person = FirstPerson; person <= LastPerson; ++person)
        GetInt32Run(bytes, PositionsOffset(n) + 4 * (n - 60) * (person - 1), &p.Family.MemoPositionTable(person, FirstTopic), n - 60);
}
