// Where the screen is shown and keys come from: a real terminal or a script.
#pragma once

#include <string>

#include "platform/PasteKey.h"
#include "platform/TextScreen.h"

// A key travels as its key text: one byte for a plain key, a zero byte and the scan code for an
// extended key (F1 is "\0;" — 0 and 59); a paste as one key text of its own (PasteKey.h).
class Console {
public:
    virtual ~Console() = default;
    // Brings what the user sees up to date with the screen.
    virtual void Show(const TextScreen& screen) = 0;
    // Shows the screen, then waits up to timeoutMs milliseconds (-1: as long as it takes) for a
    // key. Returns the key text, or an empty text when none came in time.
    virtual std::string ReadKey(const TextScreen& screen, int timeoutMs) = 0;
    // A tone of about `hz` for about `ms` milliseconds, as well as the device can.
    virtual void Beep(int hz, int ms) = 0;
    // Nonzero once the program has been asked to end from outside: the number of the signal
    // (SIGHUP, SIGTERM, SIGQUIT, SIGINT; a terminal that has gone away counts as SIGHUP). From
    // then on ReadKey returns an empty text at once; the program keeps what it must and ends.
    virtual int EndRequest() const { return 0; }
};
