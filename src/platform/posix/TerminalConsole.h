// The console on the user's terminal: /dev/tty in raw mode (Ctrl+C, Ctrl+D, Ctrl+N and Ctrl+Z
// arrive as the bytes 3, 4, 14 and 26), keys through the KeyDecoder, the screen through the
// AnsiWriter, one write() per frame; frames that follow each other quickly, at most about 60 a
// second, while the frame that the program then waits for a key on goes at once.
//
// Until the program first clears its screen the terminal is not taken over: only the cursor's
// row is written, on the terminal's current line, so that a first question appears where the
// shell left off. From the first cleared screen on, the 80 x 25 screen stands at the top left of
// the terminal, on its alternate screen where it has one (terminfo smcup and rmcup), so that
// what the shell showed, with that first line, comes back at the end; a smaller terminal is
// asked to grow, and keys are ignored until it has.
//
// Bracketed paste, and on xterm-like terminals modifyOtherKeys at level 1, are asked for from
// the start (KeyboardModes). The terminal is given back on every way out: Restore() (also called
// by the destructor), and the signals that stop or crash the program. A signal that asks the program to end (SIGHUP,
// SIGTERM, SIGQUIT, SIGINT) or a terminal that has gone becomes an end request (EndRequest):
// the program keeps its work and ends, calling Restore; should it take too long, the signal
// handlers end it themselves (TerminalSignals).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <termios.h>

#include "platform/AnsiWriter.h"
#include "platform/HostConsole.h"
#include "platform/KeyDecoder.h"
#include "platform/KeyboardModes.h"

class TerminalConsole : public HostConsole {
public:
    // Opens /dev/tty and puts it into raw mode. On failure returns null with a one-line reason
    // in `error` (meant for stderr, before anything was drawn). An unset or unknown TERM is no
    // failure: plain ANSI with 8 colours is assumed.
    static std::unique_ptr<TerminalConsole> Open(std::string& error);
    // The same on the terminal open on `fd`, which the console takes over (it is closed on the
    // way out, and at once on failure).
    static std::unique_ptr<TerminalConsole> Open(int fd, std::string& error);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void Show(const TextScreen& screen) override;
    std::string ReadKey(const TextScreen& screen, int timeoutMs) override;
    void Beep(int hz, int ms) override;
    // SIGHUP, SIGTERM, SIGQUIT or SIGINT once one has come (the first), SIGHUP once the terminal
    // has gone (a read found its end or an error); 0 before. From then on ReadKey returns an
    // empty text at once, and no write to the terminal waits for more than a moment. Kept after
    // Restore.
    int EndRequest() const override;

    // Sends the last frame, then gives the terminal back as the user had it: modes, colours,
    // cursor, the prompt on a fresh line (an empty terminal if the program's last screen was
    // blank). On a terminal with an alternate screen the program's screen goes instead, and
    // what the shell showed comes back, the prompt below the program's first line. The last
    // frame is the screen last passed to Show or ReadKey as it is now (a program that clears
    // its screen and ends need not show it again), so that screen must still exist. Safe to
    // call more than once; nothing works on the terminal afterwards. The destructor restores
    // from the last frame sent, without looking at the screen.
    void Restore() override;

    const TerminalCaps& Caps() const { return writer_.Caps(); }

private:
    using Clock = std::chrono::steady_clock;
    class Input;

    TerminalConsole(int fd, const termios& cooked, TerminalCaps caps, KeyDecoderSettings keys);
    void Stage(const TextScreen& screen);
    void Flush();
    void CheckSignals();
    void NoteEndRequest();
    void QuerySize();
    void UpdateSignalReset();
    bool TooSmall() const;
    // Whether a byte of input is there to read without waiting.
    bool InputWaiting() const;
    void WriteAll(const std::string& bytes);

    int fd_;
    termios cooked_, raw_;
    AnsiWriter writer_;
    KeyDecoder decoder_;
    std::unique_ptr<Input> input_;
    KeyboardModes keyModes_;  // asked for at the start and after a stop, given back on every way out

    const TextScreen* live_ = nullptr;  // the program's screen, as last passed in
    TextScreen staged_;      // a copy of it from then
    bool haveStaged_ = false;
    bool pending_ = false;   // staged_ not sent yet
    bool tookOver_ = false;
    bool takeOverPending_ = false;  // the next frame starts with TakeOverBytes
    bool wroteFrame_ = false;
    bool showingTooSmall_ = false;
    int cols_ = 80, rows_ = 25;
    Clock::time_point nextFrame_{};
    bool restored_ = false;
    bool endNoted_ = false;    // the terminal made non-blocking for the way out
    bool outputGone_ = false;  // the terminal failed a write, or stalled on the way out
    int endAtRestore_ = 0;
};
