/*
 * Builds the escape strings that switch keyboard modes on and back off, depending on the
 * terminal's name.
 */
#include "platform/KeyboardModes.h"

#include <string_view>

namespace {

bool XtermLike(std::string_view term, bool insideTmux) {
    return term.starts_with("xterm") || term.starts_with("tmux") || (insideTmux && term.starts_with("screen"));
}

}  // namespace

KeyboardModes KeyboardModesFor(const char* term, bool insideTmux) {
    KeyboardModes modes{"\x1b[?2004h", "\x1b[?2004l"};
    if (term != nullptr && XtermLike(term, insideTmux)) {
        modes.on += "\x1b[>4;1m";
        // The modes are undone in the reverse order of setting them.
        modes.off = "\x1b[>4m" + modes.off;
    }
    return modes;
}
