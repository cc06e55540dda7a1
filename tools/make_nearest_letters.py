#!/usr/bin/env python3
"""Writes src/platform/Cp437NearestLetters.h: the letters that code page 437 lacks, each with
the code of its closest form there.

    python3 tools/make_nearest_letters.py > src/platform/Cp437NearestLetters.h

A Latin or Greek letter with marks ("LATIN SMALL LETTER S WITH CEDILLA") takes the letter of
code page 437 that has the same base and its first mark (a with circumflex and acute: a with
circumflex), the double acute of Hungarian counting as the diaeresis it lengthens (o with
double acute: o with diaeresis); failing that, the plain base letter of the same case. A letter
that is a base letter with a stroke, a hook or a bar, or a dotless one, takes its base letter.
Greek beta and mu take the code page's sharp s and micro sign, which stand for them there; a
few more are named in SAME_GLYPH.
Everything else (ligatures, other scripts) has no close form and is left out of the table.
"""
import re
import sys
import unicodedata

# Code page 437's characters from 128 up, in code order.
CP437_HIGH = (
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0"
)
assert len(CP437_HIGH) == 128

CODE = {ch: 128 + i for i, ch in enumerate(CP437_HIGH)}
for c in range(32, 127):
    CODE[chr(c)] = c

# The blocks of letters looked at.
BLOCKS = [(0x00C0, 0x024F), (0x0370, 0x03FF), (0x1E00, 0x1EFF), (0x1F00, 0x1FFF), (0x2C60, 0x2C7F), (0xA720, 0xA7FF)]

# Marks that stand in for another where the code page lacks the letter with them.
MARK_STANDS_FOR = {"DOUBLE ACUTE": "DIAERESIS"}
# Letters whose close form their name does not tell: beta as the sharp s and mu as the micro
# sign (the code page's glyphs for both), the capital sharp s as the sharp s, eth as d (as
# Icelandic spells it without), the long s as s.
SAME_GLYPH = {0x03B2: 0xE1, 0x03BC: 0xE6, 0x1E9E: 0xE1, 0x00D0: ord("D"), 0x00F0: ord("d"), 0x017F: ord("s")}

WITH = re.compile(r"^(LATIN|GREEK) (CAPITAL|SMALL) LETTER ([A-Z]+) WITH (.+)$")
PLAIN = re.compile(r"^(LATIN|GREEK) (CAPITAL|SMALL) LETTER (?:DOTLESS )?([A-Z]+)$")


def letter(script, case, base, marks=None):
    """The character named, or None."""
    name = f"{script} {case} LETTER {base}" + (f" WITH {marks}" if marks else "")
    try:
        return unicodedata.lookup(name)
    except KeyError:
        return None


def nearest(ch):
    if ord(ch) in SAME_GLYPH:
        return SAME_GLYPH[ord(ch)]
    try:
        name = unicodedata.name(ch)
    except ValueError:
        return None
    m = WITH.match(name)
    if m:
        script, case, base, marks = m.groups()
        first = re.split(r" AND ", marks)[0]
        for mark in (first, MARK_STANDS_FOR.get(first)):
            if mark:
                with_mark = letter(script, case, base, mark)
                if with_mark in CODE:
                    return CODE[with_mark]
        plain = letter(script, case, base)
        return CODE.get(plain)
    m = PLAIN.match(name)
    if m and "DOTLESS" in name:
        return CODE.get(letter(m.group(1), m.group(2), m.group(3)))
    return None


def main():
    rows = []
    for lo, hi in BLOCKS:
        for u in range(lo, hi + 1):
            ch = chr(u)
            if ch in CODE or unicodedata.category(ch)[0] != "L":
                continue
            code = nearest(ch)
            if code is not None:
                rows.append((u, code))
    out = sys.stdout
    out.write("// Made by tools/make_nearest_letters.py (Unicode %s): do not edit by hand.\n" % unicodedata.unidata_version)
    out.write("// The letters that code page 437 lacks, each with the code of its closest form there, in\n")
    out.write("// the order of their Unicode values.\n")
    out.write("#pragma once\n\n#include <cstdint>\n\nnamespace cp437 {\n\n")
    out.write("struct NearestLetter {\n    char32_t letter;\n    std::uint8_t code;\n};\n\n")
    out.write("inline constexpr NearestLetter kNearestLetters[] = {\n")
    for i in range(0, len(rows), 5):
        chunk = rows[i:i + 5]
        out.write("    " + " ".join("{0x%04X, 0x%02X}," % r for r in chunk) + "\n")
    out.write("};\n\n}  // namespace cp437\n")


if __name__ == "__main__":
    main()
