// The terminal modes the program asks for, for its keys, and what gives them back.
#pragma once

#include <string>

struct KeyboardModes {
    std::string on, off;
};

// Bracketed paste on every terminal (a paste comes between marks, so that the key decoder can
// keep it from acting as keys; a terminal without the mode ignores the request). On an
// xterm-like terminal (TERM xterm... or tmux..., or screen... inside tmux, which is what
// $TMUX tells), xterm's modifyOtherKeys at level 1 too, so that keys such as Ctrl+minus, which
// xterm otherwise sends as a plain "-", come as keys of their own; it is not sent elsewhere,
// since a terminal that does not know the sequence may take it for a colour change. `off`
// puts modifyOtherKeys back to the terminal's own setting and ends bracketed paste.
KeyboardModes KeyboardModesFor(const char* term, bool insideTmux);
