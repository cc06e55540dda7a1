#include "storage/ReadFamilyFile.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/FamilyFileLayout.h"

namespace {

// A set memo position v is good when it lies in section 4, after offset `first`: in unsigned
// terms, v - (first + 1) < span, where span is the section's length.
struct PositionRange {
    std::uint32_t lo, span;
    PositionRange(std::int64_t first, std::int64_t length)
        : lo(static_cast<std::uint32_t>(first + 1)),
          span(static_cast<std::uint32_t>(std::clamp<std::int64_t>(length, first, INT32_MAX) - first)) {}
    std::uint32_t Bad(std::int32_t position) const {
        const auto v = static_cast<std::uint32_t>(position);
        return static_cast<std::uint32_t>(v != 0) & static_cast<std::uint32_t>(v - lo >= span);
    }
};

// Whether every memo position in `section` (4 bytes each) is 0 or lies in section 4, which
// begins after offset `first`, of a file of `length` bytes. Judged without an early way out,
// eight at a time in separate lanes, which the compiler can overlap.
bool PositionsWithin(std::string_view section, std::int64_t first, std::int64_t length) {
    const PositionRange range(first, length);
    const auto bad = [&](std::size_t i) { return range.Bad(layout::GetInt32(section, static_cast<std::int64_t>(4 * i))); };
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

// Each position of section 3 (for the highest topic n) that PositionsWithin finds bad.
void PositionFaults(std::string_view bytes, int n, std::int64_t length, std::vector<FileFault>& faults) {
    const PositionRange range(layout::MemosOffset(n), length);
    for (int person = FirstPerson; person <= LastPerson; ++person) {
        for (int t = FirstTopic; t <= n; ++t) {
            const std::int64_t at = layout::PositionsOffset(n) + 4 * ((n - 60) * (person - 1) + (t - FirstTopic));
            const std::int32_t v = layout::GetInt32(bytes, at);
            if (range.Bad(v) == 0) continue;
            faults.push_back({at, "the memo of person " + std::to_string(person) + " and topic " + std::to_string(t) + " is at " +
                                      std::to_string(v) + ", outside the memo texts (" + std::to_string(layout::MemosOffset(n) + 1) +
                                      " to " + std::to_string(length) + ")"});
        }
    }
}

}  // namespace

bool UsableFamilyFile(std::string_view bytes, std::int64_t length, std::vector<FileFault>* faults) {
    if (!UsableSections(bytes, faults)) {
        // The positions are judged too where the sections' places are known.
        if (faults == nullptr || faults->empty() || bytes.size() < static_cast<std::size_t>(layout::GridBytes)) return false;
        const int n = layout::GetInt16(bytes, layout::CellOffset(8, 47));
        const bool placed = layout::GetInt16(bytes, layout::CellOffset(47, 47)) == FileSignature && n >= layout::LowestLastTopic &&
                            n <= layout::HighestLastTopic && static_cast<std::int64_t>(bytes.size()) >= layout::MemosOffset(n);
        if (placed) PositionFaults(bytes, n, length, *faults);
        return false;
    }
    const int n = layout::GetInt16(bytes, layout::CellOffset(8, 47));
    if (PositionsWithin(bytes.substr(static_cast<std::size_t>(layout::PositionsOffset(n)), static_cast<std::size_t>(188 * (n - 60))),
                        layout::MemosOffset(n), length))
        return true;
    if (faults != nullptr) PositionFaults(bytes, n, length, *faults);
    return false;
}

int ReadFamilyFile(Program& p, std::string_view& bytes, std::vector<FileFault>* faults) {
    ShowStatus(p, -3);
    p.LastError = 0;
    const int file = p.Disk.OpenRead(p.FamilyFileName);
    if (p.LastError == 53) {
        ShowNotice(p, 53);
        return 0;
    }

    // Sections 1 to 3 are read where they lie in the file's buffer, which holds them whole
    // whatever the highest topic.
    static_assert(layout::MemosOffset(layout::HighestLastTopic) <= static_cast<std::int64_t>(Files::BufferSize));
    std::int64_t length = -1;
    bytes = {};
    if (file != 0 && p.LastError == 0) length = p.Disk.Length(file);
    if (length >= 0 && p.LastError == 0)
        bytes = p.Disk.ReadView(file, 1).substr(0, static_cast<std::size_t>(std::min(length, layout::MemosOffset(layout::HighestLastTopic))));
    if (Failed(p, file != 0)) {
        p.Disk.Close(file);
        ShowNotice(p, 1);
        return 0;
    }
    if (!UsableFamilyFile(bytes, length, faults)) {
        // The record keeps none of this file's data, and its signature cell says so.
        // A file that is not the program's is given up at once: nothing stays open on it.
        p.Family.MatchGrid(47, 47) = 0;
        p.Disk.Close(file);
        bytes = {};
        ShowNotice(p, 302);
        return 0;
    }
    return file;
}
