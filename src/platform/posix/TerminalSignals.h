// The signal handlers that look after the terminal: an end request on SIGHUP, SIGTERM, SIGQUIT
// and SIGINT (which in raw mode only comes from kill), the terminal given back on the fatal
// signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), stop and resume with it (SIGTSTP,
// SIGCONT), and a change of size noted (SIGWINCH). Everything a handler uses is prepared
// beforehand: it only calls write(2), fcntl, tcflush, tcsetattr, sigaction, sigprocmask, alarm
// and raise.
//
// An end signal does not end the program in the handler. The first one is recorded, wakes any
// wait for input (WakeFd) and arms a fallback: if the program has not given the terminal back
// (Uninstall) within FallbackSeconds, the handler does what it would have done at once — writes
// the reset bytes, puts the terminal back into cooked mode and dies of the recorded signal by
// its default action. A second end signal while one is pending (a user who insists) does that
// at once and dies of that second signal. A further SIGHUP is not insisting: one hang-up can
// bring several (the kernel's to the session leader and to the foreground group, the terminal
// emulator's own), so it waits for the fallback like the first.
#pragma once

#include <string_view>

#include <termios.h>

namespace terminal_signals {

// How long an end request may take before the fallback ends the program, unless set.
constexpr unsigned kFallbackSeconds = 10;

// Installs the handlers for the terminal on `fd`, which is in `raw` mode while the program runs
// and goes back to `cooked` on the way out. One terminal at a time. Clears any end request.
void Install(int fd, const termios& cooked, const termios& raw);
// Calls off the fallback and puts back the handlers that were there before; after an end
// request, though, SIGHUP is ignored from then on where it would have ended the process, since
// the hang-up that made the request may still bring one while the program finishes. The end
// request stays readable (EndSignal) until the next Install.
void Uninstall();
// The bytes a handler writes before it restores the terminal modes (copied; kept short).
void SetResetBytes(std::string_view bytes);

// Whether the terminal changed its size, or the program was resumed after a stop, since the
// last call; each call clears its flag.
bool TakeResized();
bool TakeResumed();
// Whether a stop (SIGTSTP) gave the terminal back, with the reset bytes, since the last call, so
// that what those bytes undid (the alternate screen) must be set up again; clears its flag. A
// SIGSTOP, which no handler sees, leaves the terminal as it was and sets no flag.
bool TakeStopped();

// The end request: the first of SIGHUP, SIGTERM, SIGQUIT, SIGINT since Install, or SIGHUP after
// NoteHangUp; 0 while there is none.
int EndSignal();
// A descriptor that becomes readable once an end request is pending, to poll beside the
// terminal so that a signal that comes just before the wait is not missed (read end of a
// non-blocking, close-on-exec pipe; never drained). -1 when not installed or no pipe could be
// made.
int WakeFd();
// The terminal has gone (end of file or an error on reading): an end request with SIGHUP, as
// if the hang-up's signal had come, unless one is pending already.
void NoteHangUp();
// How long the fallback waits from the end request on (seconds, at least 1); for the next
// request.
void SetFallbackSeconds(unsigned seconds);

}  // namespace terminal_signals
