// The code page 437 byte that a character typed or pasted becomes, so that nothing typed
// vanishes without a trace and typing never gives a control code.
#pragma once

namespace cp437 {

// The character itself where the code page has it as a printable code (32 to 126, 128 to
// 255); otherwise its closest form there (a letter without the mark the code page lacks: Ł as L,
// ő as ö, ş as s; the dashes, curly quotes and wide spaces as their plain forms; the full-width
// forms as ASCII); otherwise '?', also for a glyph whose code is a control code (♥, ►, ⌂).
// -1 for what is no character of its own: a control code, a combining mark (the letter before
// it stands for both), a zero-width, joining or direction mark, a variation selector.
int Nearest(char32_t u);

}  // namespace cp437
