// Where the four sections of a family file lie, for the highest topic in use N (61 to 310),
// which the file carries at offset 224. Offsets count from 0, memo positions from 1.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "shell/FamilyRecord.h"

namespace layout {

inline constexpr int LowestLastTopic = FirstTopic;
inline constexpr int HighestLastTopic = LastTopicSlot;
inline constexpr std::int64_t GridBytes = 48 * 14 * 2;  // section 1: MatchGrid, row by row

// Section 2: entries -47 to N, 23 bytes each.
constexpr std::int64_t EntriesOffset() { return GridBytes; }
// Section 3: 47 x T positions of 4 bytes, person by person, T = N - 60.
constexpr std::int64_t PositionsOffset(int n) { return GridBytes + 23 * (n + 48); }
// Section 4: the memo texts.
constexpr std::int64_t MemosOffset(int n) { return PositionsOffset(n) + 188 * (n - 60); }
// Offset of the grid cell (r, j).
constexpr std::int64_t CellOffset(int r, int j) { return 28 * r + 2 * (j - 47); }

inline void PutInt16(std::string& out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}
inline void PutInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}
inline std::int16_t GetInt16(std::string_view in, std::int64_t at) {
    const auto b = [&](std::int64_t i) { return static_cast<unsigned>(static_cast<unsigned char>(in[static_cast<std::size_t>(i)])); };
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b(at) | b(at + 1) << 8));
}
inline std::int32_t GetInt32(std::string_view in, std::int64_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data() + at);
    if constexpr (std::endian::native == std::endian::little) {
        std::int32_t v;  // the file's byte order is the machine's: one load
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

// `count` positions one after another from `at`, into `out`.
inline void GetInt32Run(std::string_view in, std::int64_t at, std::int32_t* out, int count) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, in.data() + at, static_cast<std::size_t>(count) * sizeof *out);
    } else {
        for (int i = 0; i < count; ++i) out[i] = GetInt32(in, at + 4 * i);
    }
}

}  // namespace layout
