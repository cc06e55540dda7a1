#include "platform/windows/WindowsConsole.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/windows/ConsoleControlEvents.h"

namespace {

using namespace std::chrono;

// The host-independent translations use the console's own values.
static_assert(console_attr::ForegroundBlue == FOREGROUND_BLUE && console_attr::ForegroundGreen == FOREGROUND_GREEN &&
              console_attr::ForegroundRed == FOREGROUND_RED && console_attr::ForegroundIntensity == FOREGROUND_INTENSITY &&
              console_attr::BackgroundBlue == BACKGROUND_BLUE && console_attr::BackgroundGreen == BACKGROUND_GREEN &&
              console_attr::BackgroundRed == BACKGROUND_RED && console_attr::BackgroundIntensity == BACKGROUND_INTENSITY);
static_assert(console_key::RightAlt == RIGHT_ALT_PRESSED && console_key::LeftAlt == LEFT_ALT_PRESSED &&
              console_key::RightCtrl == RIGHT_CTRL_PRESSED && console_key::LeftCtrl == LEFT_CTRL_PRESSED &&
              console_key::Shift == SHIFT_PRESSED && console_key::NumLock == NUMLOCK_ON &&
              console_key::ScrollLock == SCROLLLOCK_ON && console_key::CapsLock == CAPSLOCK_ON &&
              console_key::Enhanced == ENHANCED_KEY);
static_assert(console_key::Back == VK_BACK && console_key::Tab == VK_TAB && console_key::Return == VK_RETURN &&
              console_key::ShiftKey == VK_SHIFT && console_key::ControlKey == VK_CONTROL && console_key::Menu == VK_MENU &&
              console_key::Pause == VK_PAUSE && console_key::Capital == VK_CAPITAL && console_key::Escape == VK_ESCAPE &&
              console_key::Space == VK_SPACE && console_key::Prior == VK_PRIOR && console_key::Next == VK_NEXT &&
              console_key::End == VK_END && console_key::Home == VK_HOME && console_key::Left == VK_LEFT &&
              console_key::Up == VK_UP && console_key::Right == VK_RIGHT && console_key::Down == VK_DOWN &&
              console_key::Insert == VK_INSERT && console_key::Delete == VK_DELETE && console_key::LeftWin == VK_LWIN &&
              console_key::RightWin == VK_RWIN && console_key::Apps == VK_APPS && console_key::F1 == VK_F1 &&
              console_key::F12 == VK_F12 && console_key::NumLockKey == VK_NUMLOCK && console_key::ScrollKey == VK_SCROLL &&
              console_key::LeftShift == VK_LSHIFT && console_key::RightMenu == VK_RMENU &&
              console_key::OemPlus == VK_OEM_PLUS && console_key::OemMinus == VK_OEM_MINUS);

// At most about 60 frames a second.
constexpr auto kFrameGap = microseconds(16667);
// How long a blinking cell shows and hides its character, as a text-mode screen blinks.
constexpr auto kBlinkHalf = milliseconds(467);
// How often the window's size is looked at, for a console that sends no resize event.
constexpr auto kSizeCheck = milliseconds(250);
// How many presses one record with a repeat count may stand for.
constexpr WORD kMostRepeats = 64;
// The cursor's height in percent of the cell: an underline (two scan lines of eight) or a block.
constexpr DWORD kUnderline = 25, kBlock = 100;

std::string WindowsError(const char* what) {
    return std::string(what) + " (Windows error " + std::to_string(GetLastError()) + ")";
}

// The console as the program found it, for the crash filter: what it puts back before the
// process dies.
HANDLE crashOriginal = nullptr, crashInput = nullptr;
DWORD crashInputMode = 0;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

LONG WINAPI GiveBackOnCrash(EXCEPTION_POINTERS* info) {
    if (crashOriginal != nullptr) {
        SetConsoleActiveScreenBuffer(crashOriginal);
        SetConsoleMode(crashInput, crashInputMode);
    }
    return previousFilter != nullptr ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

// Milliseconds from now to `then`, rounded up, for a wait (0 when it has passed).
DWORD MillisUntil(steady_clock::time_point now, steady_clock::time_point then) {
    if (then <= now) return 0;
    const auto ms = duration_cast<milliseconds>(then - now + microseconds(999)).count();
    return static_cast<DWORD>(std::min<long long>(ms, 0x7FFFFFFF));
}

// The note for a window too small for the screen, wrapped at the window's width, in the
// console's plain grey on black.
std::array<CHAR_INFO, TextScreen::Rows * TextScreen::Cols> TooSmallCells(int cols, int rows) {
    std::array<CHAR_INFO, TextScreen::Rows * TextScreen::Cols> cells;
    for (CHAR_INFO& c : cells) {
        c.Char.UnicodeChar = L' ';
        c.Attributes = 7;
    }
    const std::string note = "Please make the window at least 80 x 25 (it is " + std::to_string(cols) + " x " +
                             std::to_string(rows) + ").";
    const int width = std::clamp(cols, 1, static_cast<int>(TextScreen::Cols));
    for (std::size_t i = 0; i < note.size(); ++i) {
        const int row = static_cast<int>(i) / width, col = static_cast<int>(i) % width;
        if (row >= TextScreen::Rows) break;
        cells[row * TextScreen::Cols + col].Char.UnicodeChar = static_cast<WCHAR>(note[i]);
    }
    return cells;
}

bool SameCells(const CHAR_INFO& a, const CHAR_INFO& b) {
    return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::Open(std::string& error) {
    // The console itself, not whatever the standard handles were redirected to.
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) {
        error = WindowsError("there is no console to run in: CONIN$ cannot be opened");
        return nullptr;
    }
    const HANDLE original = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    if (original == INVALID_HANDLE_VALUE) {
        error = WindowsError("there is no console to run in: CONOUT$ cannot be opened");
        CloseHandle(input);
        return nullptr;
    }
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) {
        error = WindowsError("cannot read the console's input mode");
        CloseHandle(original);
        CloseHandle(input);
        return nullptr;
    }
    const HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) {
        error = WindowsError("cannot make a screen buffer in the console");
        CloseHandle(original);
        CloseHandle(input);
        return nullptr;
    }
    // No processed input (Ctrl+C is a key), no line editing, no echo, no mouse; resizes come as
    // events. Quick edit and insert mode are left as the user has them.
    if (!SetConsoleMode(input, ENABLE_WINDOW_INPUT)) {
        error = WindowsError("cannot set the console's input mode");
        CloseHandle(buffer);
        CloseHandle(original);
        CloseHandle(input);
        return nullptr;
    }
    if (!console_control::Install()) {
        error = WindowsError("cannot take the console's control events");
        SetConsoleMode(input, mode);
        CloseHandle(buffer);
        CloseHandle(original);
        CloseHandle(input);
        return nullptr;
    }
    std::unique_ptr<WindowsConsole> console(new WindowsConsole(input, original, buffer, mode));
    crashOriginal = original;
    crashInput = input;
    crashInputMode = mode;
    previousFilter = SetUnhandledExceptionFilter(GiveBackOnCrash);
    console->FitWindow();
    return console;
}

WindowsConsole::WindowsConsole(HANDLE input, HANDLE original, HANDLE buffer, DWORD inputMode)
    : input_(input), original_(original), buffer_(buffer), inputMode_(inputMode) {}

WindowsConsole::~WindowsConsole() {
    // The program's screen may be gone by now.
    live_ = nullptr;
    Restore();
}

void WindowsConsole::FitWindow() {
    // Buffer and window 80 x 25, or as much of that as the screen (or, under Wine, the terminal)
    // can show: a console that accepted more would draw past the screen's end, and a window
    // smaller than its buffer only scrolls.
    const COORD largest = GetLargestConsoleWindowSize(buffer_);
    const int width = largest.X > 0 ? std::min<int>(largest.X, TextScreen::Cols) : TextScreen::Cols;
    const int height = largest.Y > 0 ? std::min<int>(largest.Y, TextScreen::Rows) : TextScreen::Rows;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(buffer_, &info) &&
        (info.dwSize.X != width || info.dwSize.Y != height || info.srWindow.Left != 0 || info.srWindow.Top != 0 ||
         info.srWindow.Right != width - 1 || info.srWindow.Bottom != height - 1)) {
        // The buffer is never smaller than its window: the window shrinks to fit first, then the
        // buffer takes its size, then the window grows to the whole buffer.
        const int shownWidth = info.srWindow.Right - info.srWindow.Left + 1;
        const int shownHeight = info.srWindow.Bottom - info.srWindow.Top + 1;
        SMALL_RECT inside{0, 0, static_cast<SHORT>(std::min(shownWidth, width) - 1),
                          static_cast<SHORT>(std::min(shownHeight, height) - 1)};
        SetConsoleWindowInfo(buffer_, TRUE, &inside);
        SetConsoleScreenBufferSize(buffer_, COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)});
        SMALL_RECT whole{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
        SetConsoleWindowInfo(buffer_, TRUE, &whole);
    }
    window_ = MeasureWindow();
}

WindowsConsole::WindowSize WindowsConsole::MeasureWindow() const {
    WindowSize size;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(buffer_, &info)) {
        size.cols = info.srWindow.Right - info.srWindow.Left + 1;
        size.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    }
    const COORD largest = GetLargestConsoleWindowSize(buffer_);
    size.largestCols = largest.X;
    size.largestRows = largest.Y;
    return size;
}

void WindowsConsole::CheckSize(Clock::time_point now) {
    if (!resized_ && now < nextSizeCheck_) return;
    nextSizeCheck_ = now + kSizeCheck;
    if (!resized_ && MeasureWindow() == window_) return;
    resized_ = false;
    const WindowSize before = window_;
    FitWindow();
    if (window_ == before) return;
    // The window changed: what it shows is drawn again whole.
    known_ = false;
    if (haveStaged_) pending_ = true;
    nextFrame_ = Clock::time_point{};
}

std::pair<int, int> WindowsConsole::ShownSize() const {
    // A window is never shown larger than the screen (or, under Wine, the terminal) allows,
    // whatever size the console has accepted for it.
    const int cols = window_.largestCols > 0 ? std::min(window_.cols, window_.largestCols) : window_.cols;
    const int rows = window_.largestRows > 0 ? std::min(window_.rows, window_.largestRows) : window_.rows;
    return {cols, rows};
}

bool WindowsConsole::TooSmall() const {
    // As on the terminal, the program's first question, before it first clears its screen, is
    // shown (as far as it fits) and answered whatever the size.
    if (!haveStaged_ || staged_.ClearCount() == 0) return false;
    const auto [cols, rows] = ShownSize();
    return cols < TextScreen::Cols || rows < TextScreen::Rows;
}

bool WindowsConsole::BlinkOn(Clock::time_point now) const { return ((now - blinkStart_) / kBlinkHalf) % 2 == 0; }

WindowsConsole::Clock::time_point WindowsConsole::NextBlinkChange(Clock::time_point now) const {
    return blinkStart_ + ((now - blinkStart_) / kBlinkHalf + 1) * kBlinkHalf;
}

void WindowsConsole::Stage(const TextScreen& screen) {
    live_ = &screen;
    staged_ = screen;
    haveStaged_ = true;
    pending_ = true;
    stagedBlinks_ = false;
    for (int r = 1; r <= TextScreen::Rows && !stagedBlinks_; ++r)
        for (int c = 1; c <= TextScreen::Cols; ++c)
            if (Blinks(screen.At(r, c))) {
                stagedBlinks_ = true;
                break;
            }
}

void WindowsConsole::Flush() {
    if (restored_ || !haveStaged_) return;
    pending_ = false;
    if (!tookOver_) {
        SetConsoleActiveScreenBuffer(buffer_);
        tookOver_ = true;
        // Some consoles size the window only once the buffer is shown.
        FitWindow();
    }
    const Clock::time_point now = Clock::now();
    std::array<CHAR_INFO, kCells> cells;
    const bool tooSmall = TooSmall();
    if (tooSmall) {
        cells = TooSmallCells(ShownSize().first, ShownSize().second);
    } else {
        const bool blinkOn = BlinkOn(now);
        for (int r = 1; r <= TextScreen::Rows; ++r)
            for (int c = 1; c <= TextScreen::Cols; ++c) {
                const ConsoleCell cell = ConsoleCellFor(staged_.At(r, c), blinkOn);
                CHAR_INFO& out = cells[(r - 1) * TextScreen::Cols + (c - 1)];
                out.Char.UnicodeChar = static_cast<WCHAR>(cell.ch);
                out.Attributes = cell.attr;
            }
    }
    bool wrote = false;
    if (!known_ || !std::equal(cells.begin(), cells.end(), shown_.begin(), SameCells)) {
        // (clipped to a buffer smaller than the screen, which shows only the note)
        SMALL_RECT region{0, 0, TextScreen::Cols - 1, TextScreen::Rows - 1};
        WriteConsoleOutputW(buffer_, cells.data(), COORD{TextScreen::Cols, TextScreen::Rows}, COORD{0, 0}, &region);
        shown_ = cells;
        known_ = true;
        wrote = true;
    }
    // The cursor: hidden over the note, else where and as the screen has it.
    const int visible = !tooSmall && staged_.CursorVisible() ? 1 : 0;
    const int size = staged_.CursorIsBlock() ? kBlock : kUnderline;
    if (visible != cursorVisible_ || (visible && size != cursorSize_)) {
        CONSOLE_CURSOR_INFO info{static_cast<DWORD>(size), visible ? TRUE : FALSE};
        SetConsoleCursorInfo(buffer_, &info);
        cursorVisible_ = visible;
        cursorSize_ = size;
    }
    if (visible && (staged_.CursorRow() != cursorRow_ || staged_.CursorCol() != cursorCol_ || wrote)) {
        SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(staged_.CursorCol() - 1),
                                                static_cast<SHORT>(staged_.CursorRow() - 1)});
        cursorRow_ = staged_.CursorRow();
        cursorCol_ = staged_.CursorCol();
    }
    if (wrote) nextFrame_ = now + kFrameGap;
}

void WindowsConsole::Show(const TextScreen& screen) {
    if (restored_) return;
    Stage(screen);
    const Clock::time_point now = Clock::now();
    CheckSize(now);
    if (now >= nextFrame_) Flush();
}

void WindowsConsole::ReadRecords() {
    if (console_control::TakeCtrlC()) keys_.push_back("\x03");
    for (;;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input_, &waiting)) {
            console_control::NoteGone();
            return;
        }
        if (waiting == 0) return;
        INPUT_RECORD records[64];
        DWORD got = 0;
        if (!ReadConsoleInputW(input_, records, std::min<DWORD>(waiting, 64), &got)) {
            console_control::NoteGone();
            return;
        }
        for (DWORD i = 0; i < got; ++i) {
            if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                resized_ = true;
                continue;
            }
            if (records[i].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& k = records[i].Event.KeyEvent;
            const std::string key = translator_.Translate(ConsoleKeyRecord{
                k.bKeyDown != FALSE, k.wVirtualKeyCode, k.wVirtualScanCode, static_cast<char16_t>(k.uChar.UnicodeChar),
                k.dwControlKeyState});
            if (key.empty()) continue;
            const WORD presses = std::clamp<WORD>(k.wRepeatCount, 1, kMostRepeats);
            for (WORD n = 0; n < presses; ++n) keys_.push_back(key);
        }
    }
}

bool WindowsConsole::InputWaiting() {
    if (!keys_.empty()) return true;
    DWORD waiting = 0;
    return GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0;
}

std::string WindowsConsole::ReadKey(const TextScreen& screen, int timeoutMs) {
    if (restored_) throw std::runtime_error("the console has been given back");
    Stage(screen);
    const Clock::time_point deadline = Clock::now() + milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        Clock::time_point now = Clock::now();
        CheckSize(now);
        // As on the terminal: a frame that the program is about to wait for a key on goes at
        // once; within an action, in polls that do not wait, and while keys are there, frames
        // keep the rate limit. A blinking screen is looked at again at each change of phase.
        if ((pending_ && (now >= nextFrame_ || (timeoutMs != 0 && !InputWaiting()))) ||
            (!pending_ && stagedBlinks_ && now >= nextFrame_))
            Flush();
        if (EndRequest() != 0) return "";
        ReadRecords();
        if (EndRequest() != 0) return "";
        // Keys typed while the window is too small to show the screen are dropped.
        if (TooSmall()) keys_.clear();
        if (!keys_.empty()) {
            std::string key = std::move(keys_.front());
            keys_.pop_front();
            return key;
        }
        now = Clock::now();
        if (timeoutMs == 0 || (timeoutMs > 0 && now >= deadline)) return "";
        // Wait for input or a control event, but no longer than the time left, nor past the
        // moment a frame that waits may go, the blink's next phase or the next look at the size.
        DWORD wait = timeoutMs < 0 ? INFINITE : MillisUntil(now, deadline);
        if (pending_) wait = std::min(wait, MillisUntil(now, nextFrame_));
        if (stagedBlinks_) wait = std::min(wait, MillisUntil(now, NextBlinkChange(now)));
        wait = std::min(wait, MillisUntil(now, nextSizeCheck_));
        const HANDLE handles[2] = {input_, static_cast<HANDLE>(console_control::WakeEvent())};
        WaitForMultipleObjects(2, handles, FALSE, wait);
    }
}

void WindowsConsole::Beep(int hz, int ms) {
    if (restored_) return;
    ::Beep(static_cast<DWORD>(std::clamp(hz, 37, 32767)), static_cast<DWORD>(std::clamp(ms, 1, 2000)));
}

int WindowsConsole::EndRequest() const { return restored_ ? endAtRestore_ : console_control::EndSignal(); }

void WindowsConsole::Restore() {
    if (restored_) return;
    restored_ = true;
    endAtRestore_ = console_control::EndSignal();
    // The buffer that was active before comes back, with what it showed.
    if (tookOver_) SetConsoleActiveScreenBuffer(original_);
    // What was typed and not read is dropped, as on the terminal; the input mode goes back.
    FlushConsoleInputBuffer(input_);
    SetConsoleMode(input_, inputMode_);
    SetUnhandledExceptionFilter(previousFilter);
    crashOriginal = crashInput = nullptr;
    CloseHandle(buffer_);
    CloseHandle(original_);
    CloseHandle(input_);
    // Last: a control event that waits for the program may let it end now.
    console_control::Uninstall();
}
