// The console on Windows: a screen buffer of the program's own, 80 x 25, made the active one
// when the first frame goes out, so that what the console showed before comes back at the end;
// the cells and their attributes written with one WriteConsoleOutputW per frame that changed
// (ConsoleCellFor), the cursor placed and shaped with SetConsoleCursorPosition and
// SetConsoleCursorInfo; keys read with ReadConsoleInputW and turned into key texts by a
// ConsoleKeyTranslator. Input is read unprocessed: Ctrl+C is a key (3), and no line editing or
// echo gets in the way. Frames that follow each other quickly go at most about 60 a second,
// while the frame that the program then waits for a key on goes at once; blinking cells blink.
//
// The window is made 80 x 25 where it can be; where it cannot (a console whose largest window
// is smaller, a pane of another size), a smaller window is asked to grow and keys are ignored
// until it has, as on the terminal. A resize is noticed by its event and, for a console that
// sends none, by a look at the window's size now and then.
//
// Ctrl+Break, a closed window, a log-off and a shutdown are an end request (ConsoleControlEvents):
// EndRequest() gives 1, as a hang-up on a POSIX host, and ReadKey returns at once from then on;
// the program keeps its work and gives the console back (Restore), which lets the control event
// finish. The console is also given back by the destructor and, as far as it can be, when the
// program crashes.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/windows/WindowsApi.h"

#include "platform/ConsoleCell.h"
#include "platform/ConsoleKeyTranslator.h"
#include "platform/HostConsole.h"

class WindowsConsole : public HostConsole {
public:
    // Takes the console the program runs in (CONIN$ and CONOUT$, whatever the standard handles
    // are), makes its screen buffer and reads its input unprocessed. On failure returns null with
    // a one-line reason in `error`.
    static std::unique_ptr<WindowsConsole> Open(std::string& error);
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    void Show(const TextScreen& screen) override;
    std::string ReadKey(const TextScreen& screen, int timeoutMs) override;
    // Windows' Beep: the tone itself, for its length (the call waits for it).
    void Beep(int hz, int ms) override;
    // 1 once an end request has come (see above), 0 before. Kept after Restore.
    int EndRequest() const override;
    // Makes the buffer that was active before the program the active one again, puts the input
    // mode back and drops the keys typed and not read. Safe to call more than once; nothing works
    // on the console afterwards.
    void Restore() override;

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kCells = TextScreen::Rows * TextScreen::Cols;

    WindowsConsole(HANDLE input, HANDLE original, HANDLE buffer, DWORD inputMode);
    void Stage(const TextScreen& screen);
    void Flush();
    // Makes the window 80 x 25 where it can; then notes the size it has.
    void FitWindow();
    struct WindowSize {
        int cols = TextScreen::Cols, rows = TextScreen::Rows;
        int largestCols = 0, largestRows = 0;  // the largest window the screen can show; 0 unknown
        bool operator==(const WindowSize&) const = default;
    };
    WindowSize MeasureWindow() const;
    // Looks at the window's size when a resize came, or now and then.
    void CheckSize(Clock::time_point now);
    // The columns and rows of the window that the screen shows.
    std::pair<int, int> ShownSize() const;
    // Whether the window is too small for the screen the program shows now.
    bool TooSmall() const;
    // Reads the input records there are, without waiting, into keys_.
    void ReadRecords();
    bool InputWaiting();
    bool BlinkOn(Clock::time_point now) const;
    Clock::time_point NextBlinkChange(Clock::time_point now) const;

    HANDLE input_, original_, buffer_;
    DWORD inputMode_;
    ConsoleKeyTranslator translator_;
    std::deque<std::string> keys_;  // key texts read and not yet given

    const TextScreen* live_ = nullptr;
    TextScreen staged_;
    bool haveStaged_ = false;
    bool pending_ = false;       // staged_ not shown yet
    bool stagedBlinks_ = false;  // staged_ has blinking cells
    bool tookOver_ = false;      // the program's buffer is the active one
    std::array<CHAR_INFO, kCells> shown_{};
    bool known_ = false;         // shown_ is what the buffer holds
    int cursorRow_ = 0, cursorCol_ = 0, cursorVisible_ = -1, cursorSize_ = -1;

    WindowSize window_;
    bool resized_ = false;
    Clock::time_point nextFrame_{}, nextSizeCheck_{};
    const Clock::time_point blinkStart_ = Clock::now();

    bool restored_ = false;
    int endAtRestore_ = 0;
};
