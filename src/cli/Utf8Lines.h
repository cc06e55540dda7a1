// An export's code page 437 text as UTF-8 with LF line ends, piece by piece as the export sends
// it: each CR LF becomes LF, a lone CR (the carriage return before each memo's heading, which
// only a printer needs) is left out, and every other byte becomes its glyph (a byte 10 on its
// own in a text too: "◙"), as the screen shows it.
#pragma once

#include <string>
#include <string_view>

class Utf8Lines {
public:
    // The UTF-8 of `bytes`; a CR at the end waits for the next piece to know what it is.
    std::string Convert(std::string_view bytes);

private:
    bool pendingCr_ = false;
};
