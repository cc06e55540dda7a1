#include "storage/UsableFamilyFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>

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

}  // namespace

bool UsableFamilyFile(std::string_view bytes, std::int64_t length) {
    if (!UsableSections(bytes)) return false;
    const int n = layout::GetInt16(bytes, layout::CellOffset(8, 47));
    return PositionsWithin(bytes.substr(static_cast<std::size_t>(layout::PositionsOffset(n)), static_cast<std::size_t>(188 * (n - 60))),
                           layout::MemosOffset(n), length);
}
