// The signal handlers that give the terminal back on every way out (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT and the fatal signals), stop and resume with it (SIGTSTP, SIGCONT), and note a change
// of size (SIGWINCH). Everything a handler uses is prepared beforehand: it only calls write(2),
// tcsetattr and sigaction.
#pragma once

#include <string_view>

#include <termios.h>

namespace terminal_signals {

// Installs the handlers for the terminal on `fd`, which is in `raw` mode while the program runs
// and goes back to `cooked` on the way out. One terminal at a time.
void Install(int fd, const termios& cooked, const termios& raw);
// Puts back the handlers that were there before.
void Uninstall();
// The bytes a handler writes before it restores the terminal modes (copied; kept short).
void SetResetBytes(std::string_view bytes);

// Whether the terminal changed its size, or the program was resumed after a stop, since the
// last call; each call clears its flag.
bool TakeResized();
bool TakeResumed();

}  // namespace terminal_signals
