// The console's control events, which Windows delivers on a thread of its own: Ctrl+Break, the
// window closed, the user logging off and the system shutting down become an end request, as a
// hang-up does on a POSIX host; the handler only records it and wakes the wait for a key.
//
// For a window closed, a log-off and a shutdown, Windows ends the process as soon as the handler
// returns (and, for a closed window, after about 5 seconds in any case). So the handler waits
// until the program has kept its work and given the console back (Uninstall), or until
// kFallbackMs have passed, and then a moment more for the program to end by itself, with its own
// exit status. A second Ctrl+Break while a request is pending (a user who insists) ends the
// process at once.
//
// Ctrl+C reaches the program as a key record, since the console reads its input unprocessed;
// a console that sends it as a control event all the same (Wine's) has it counted here, and the
// console gives it as the key.
#pragma once

namespace console_control {

// The number the end request reports, as a hang-up's signal does on a POSIX host (SIGHUP is 1):
// the program ends with 128 + it.
constexpr int kHangUp = 1;
// How long a closed window, a log-off or a shutdown waits for the program at most.
constexpr unsigned long kFallbackMs = 10000;

// Installs the handler; clears any end request. One console at a time. False when the handler
// could not be installed or its events not made.
bool Install();
// Removes the handler and lets a handler that waits for the program return.
void Uninstall();

// The end request: kHangUp once one of those events has come (or the console has gone, see
// NoteGone); 0 before.
int EndSignal();
// The console's input failed: it has gone. An end request, unless one is pending already.
void NoteGone();
// An event object that is set whenever a control event comes, to wait on beside the console's
// input (auto-reset). Null when not installed.
void* WakeEvent();
// Whether a Ctrl+C came as a control event since the last call (one at a time).
bool TakeCtrlC();

// The handler that Windows calls on its own thread with the event (CTRL_BREAK_EVENT, ...):
// true when the event was handled here, false to let the default handler end the process. For
// the tests, which cannot make a console send the events.
bool HandleEvent(unsigned long event);

}  // namespace console_control
