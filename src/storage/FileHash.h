// A fingerprint of a file's bytes (64-bit FNV-1a), and a whole open file read piece by piece.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

struct Program;

inline constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = kHashStart);

// Hands the open file's bytes from the first on to `piece`, in the order they lie, and counts
// them into `size`; false when a read failed or `piece` said stop.
bool ReadWholeFile(Program& p, int handle, std::int64_t& size, const std::function<bool(std::string_view)>& piece);
// Copies the open file `from` whole into the open, empty file `to`, with its size and
// fingerprint; false when a read or a write failed.
bool CopyWholeFile(Program& p, int from, int to, std::int64_t& size, std::uint64_t& hash);
// The size and fingerprint of the open file; false when it cannot be read.
bool HashOpenFile(Program& p, int handle, std::int64_t& size, std::uint64_t& hash);
