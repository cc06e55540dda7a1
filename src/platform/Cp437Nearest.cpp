#include "platform/Cp437Nearest.h"

#include <algorithm>
#include <iterator>

#include "platform/Cp437.h"
#include "platform/Cp437NearestLetters.h"

namespace cp437 {
namespace {

struct Range {
    char32_t first, last;
};

// What takes no place of its own in a text.
constexpr Range kNoCharacter[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F},  // control codes
    {0x00AD, 0x00AD},                    // soft hyphen
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},  // combining marks
    {0x034F, 0x034F},                    // combining grapheme joiner
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF},  // zero-width, joiners, direction
    {0xFE00, 0xFE0F}, {0xE0100, 0xE01EF},  // variation selectors
    {0xE0000, 0xE007F},                  // tags
};

// Signs with a plain form: dashes, quotes, spaces and a few more.
struct Plain {
    char32_t first, last;
    char code;
};
constexpr Plain kPlain[] = {
    {0x00A6, 0x00A6, '|'}, {0x00B3, 0x00B3, '3'}, {0x00B4, 0x00B4, '\''}, {0x00B8, 0x00B8, ','},
    {0x00B9, 0x00B9, '1'}, {0x00D7, 0x00D7, 'x'}, {0x02B9, 0x02B9, '\''}, {0x02BA, 0x02BA, '"'},
    {0x02BC, 0x02BC, '\''}, {0x02C6, 0x02C6, '^'}, {0x02DC, 0x02DC, '~'},
    {0x1680, 0x1680, ' '}, {0x2000, 0x200A, ' '}, {0x202F, 0x202F, ' '}, {0x205F, 0x205F, ' '}, {0x3000, 0x3000, ' '},
    {0x2010, 0x2015, '-'}, {0x2043, 0x2043, '-'}, {0x2212, 0x2212, '-'}, {0xFE58, 0xFE58, '-'}, {0xFE63, 0xFE63, '-'},
    {0x2018, 0x201B, '\''}, {0x2032, 0x2032, '\''}, {0x2035, 0x2035, '\''},
    {0x201C, 0x201F, '"'}, {0x2033, 0x2033, '"'}, {0x2036, 0x2036, '"'},
    {0x2039, 0x2039, '<'}, {0x203A, 0x203A, '>'}, {0x2044, 0x2044, '/'}, {0x2215, 0x2215, '/'},
    {0x2217, 0x2217, '*'}, {0x2223, 0x2223, '|'},
};

// Signs that the code page has under the glyph of another: the ohm sign as omega, the n-ary
// summation as sigma.
constexpr struct {
    char32_t sign;
    int code;
} kSameGlyph[] = {{0x2126, 0xEA}, {0x2211, 0xE4}};

// The search below needs the table in order.
static_assert(std::is_sorted(std::begin(kNearestLetters), std::end(kNearestLetters),
                             [](const NearestLetter& a, const NearestLetter& b) { return a.letter < b.letter; }));

bool In(const auto& ranges, char32_t u) {
    return std::any_of(std::begin(ranges), std::end(ranges), [u](const auto& r) { return u >= r.first && u <= r.last; });
}

}  // namespace

int Nearest(char32_t u) {
    if (In(kNoCharacter, u)) return -1;
    if (u < 0x7F) return static_cast<int>(u);
    const int exact = FromUnicode(u);
    if (exact >= 128) return exact;
    if (exact >= 0) return '?';  // a glyph of a control code
    for (const Plain& p : kPlain)
        if (u >= p.first && u <= p.last) return p.code;
    for (const auto& s : kSameGlyph)
        if (u == s.sign) return s.code;
    if (u >= 0xFF01 && u <= 0xFF5E) return static_cast<int>(u - 0xFEE0);  // full-width ASCII
    const auto* end = std::end(kNearestLetters);
    const auto* hit = std::lower_bound(std::begin(kNearestLetters), end, u,
                                       [](const NearestLetter& l, char32_t v) { return l.letter < v; });
    if (hit != end && hit->letter == u) return hit->code;
    return '?';
}

}  // namespace cp437
