#include "platform/posix/TerminalConsole.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/TerminalInfo.h"
#include "platform/posix/TerminalSignals.h"

namespace {

using namespace std::chrono;

// At most about 60 frames a second.
constexpr auto kFrameGap = microseconds(16667);
// How long a write waits for a terminal that takes no more output before it gives up.
constexpr int kStallMs = 250;

bool LocaleIsUtf8() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return false;
    std::string codeset = nl_langinfo_l(CODESET, loc);
    freelocale(loc);
    std::string plain;
    for (char c : codeset)
        if (c != '-' && c != '_') plain += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return plain == "UTF8";
}

int EscDelay() {
    const char* s = std::getenv("ESCDELAY");
    if (s == nullptr || *s == '\0') return 25;
    char* end = nullptr;
    const long ms = std::strtol(s, &end, 10);
    if (*end != '\0' || ms < 0) return 25;
    return static_cast<int>(std::min(ms, 10000L));
}

// Waits until `fd` has input (or has hung up: reading tells) or `ms` pass (-1: no limit). False
// on a timeout, a signal or an end request, which wakes the wait through its pipe.
bool WaitReadable(int fd, int ms) {
    pollfd p[2] = {{fd, POLLIN, 0}, {terminal_signals::WakeFd(), POLLIN, 0}};
    const int n = poll(p, p[1].fd >= 0 ? 2 : 1, ms);
    return n > 0 && p[0].revents != 0;
}

bool IsBlankScreen(const TextScreen& screen) {
    for (int r = 1; r <= TextScreen::Rows; ++r)
        for (int c = 1; c <= TextScreen::Cols; ++c) {
            const std::uint8_t ch = screen.CharAt(r, c);
            if (ch != ' ' && ch != 0) return false;
        }
    return true;
}

}  // namespace

// The terminal's bytes, read in blocks, with room to put some back.
class TerminalConsole::Input : public ByteSource {
public:
    explicit Input(int fd) : fd_(fd) {}

    int Next(int timeoutMs) override {
        if (!back_.empty()) {
            const int b = back_.back();
            back_.pop_back();
            return b;
        }
        if (pos_ < buf_.size()) return buf_[pos_++];
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
        for (;;) {
            int wait = timeoutMs;
            if (timeoutMs > 0) {
                const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
                wait = static_cast<int>(std::max<long long>(left, 0));
            }
            pollfd p[2] = {{fd_, POLLIN, 0}, {terminal_signals::WakeFd(), POLLIN, 0}};
            const int n = poll(p, p[1].fd >= 0 ? 2 : 1, wait);
            if (n < 0 && errno == EINTR) {
                if (timeoutMs == 0 || (timeoutMs > 0 && steady_clock::now() >= deadline)) return -1;
                continue;
            }
            // Nothing more in time, or an end request: no more bytes for this key.
            if (n <= 0 || p[0].revents == 0) return -1;
            unsigned char chunk[512];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) {
                // End of file or an error: the terminal has gone (hung up, closed).
                gone_ = true;
                return -1;
            }
            buf_.assign(chunk, chunk + got);
            pos_ = 0;
            return buf_[pos_++];
        }
    }
    void Unget(int byte) override { back_.push_back(byte); }

    bool Buffered() const { return !back_.empty() || pos_ < buf_.size(); }
    bool Gone() const { return gone_; }

private:
    int fd_;
    std::vector<unsigned char> buf_;
    std::size_t pos_ = 0;
    std::vector<int> back_;
    bool gone_ = false;
};

std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string& error) {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open the terminal /dev/tty: ") + std::strerror(errno);
        return nullptr;
    }
    return Open(fd, error);
}

std::unique_ptr<TerminalConsole> TerminalConsole::Open(int fd, std::string& error) {
    termios cooked;
    if (tcgetattr(fd, &cooked) != 0) {
        error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    const TerminalInfo info = QueryTerminalInfo(fd);
    if (info.known && !info.canAddress) {
        const char* term = std::getenv("TERM");
        error = std::string("the terminal (TERM=") + (term ? term : "") + ") cannot place the cursor";
        close(fd);
        return nullptr;
    }
    TerminalCaps caps;
    caps.utf8 = LocaleIsUtf8();
    caps.colours = info.colours;
    const char* term = std::getenv("TERM");
    caps.linuxConsole = term != nullptr && std::strncmp(term, "linux", 5) == 0;
    caps.altScreenOn = info.enterAltScreen;
    caps.altScreenOff = info.leaveAltScreen;
    KeyDecoderSettings keys;
    keys.utf8 = caps.utf8;
    keys.escDelayMs = EscDelay();
    keys.terminalKeys = info.keys;
    std::unique_ptr<TerminalConsole> console(new TerminalConsole(fd, cooked, caps, std::move(keys)));
    if (tcsetattr(fd, TCSADRAIN, &console->raw_) != 0) {
        error = std::string("cannot put the terminal into raw mode: ") + std::strerror(errno);
        console->restored_ = true;
        close(fd);
        return nullptr;
    }
    console->keyModes_ = KeyboardModesFor(term, std::getenv("TMUX") != nullptr);
    terminal_signals::Install(fd, cooked, console->raw_);
    console->QuerySize();
    console->UpdateSignalReset();
    console->WriteAll(console->keyModes_.on);
    return console;
}

TerminalConsole::TerminalConsole(int fd, const termios& cooked, TerminalCaps caps, KeyDecoderSettings keys)
    : fd_(fd), cooked_(cooked), raw_(cooked), writer_(caps), decoder_(std::move(keys)), input_(std::make_unique<Input>(fd)) {
    // Every key as a byte: no signals, no line editing, no echo, no flow control, no CR to LF.
    // Output processing stays as it was: the writer places the cursor itself.
    raw_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw_.c_cflag |= CS8;
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
}

TerminalConsole::~TerminalConsole() {
    // The program's screen may be gone by now.
    live_ = nullptr;
    Restore();
}

void TerminalConsole::QuerySize() {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols_ = ws.ws_col;
        rows_ = ws.ws_row;
    }
}

void TerminalConsole::UpdateSignalReset() {
    terminal_signals::SetResetBytes(keyModes_.off + SignalResetBytes(writer_.Caps(), tookOver_, rows_));
}

bool TerminalConsole::TooSmall() const { return cols_ < TextScreen::Cols || rows_ < TextScreen::Rows; }

void TerminalConsole::WriteAll(const std::string& bytes) {
    if (outputGone_) return;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd_, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            // Perhaps an end request: from then on no write waits for long.
            NoteEndRequest();
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd_, POLLOUT, 0};
            const int ready = poll(&out, 1, kStallMs);
            if ((ready > 0 && (out.revents & POLLOUT)) || (ready < 0 && errno == EINTR)) continue;
            // It took nothing for a while. What it shows is unknown now: the next frame is drawn
            // whole; on the way out, nothing more is offered to a terminal that does not read.
            writer_.Forget();
            if (EndRequest() != 0) outputGone_ = true;
            return;
        }
        // An error: the terminal has gone (the next read tells the program).
        outputGone_ = true;
        return;
    }
}

void TerminalConsole::NoteEndRequest() {
    if (endNoted_ || terminal_signals::EndSignal() == 0) return;
    endNoted_ = true;
    // The program is on its way out: a terminal that takes no more output (one that nobody
    // reads any longer) must not hold it up. Writes wait kStallMs at most from here on.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

int TerminalConsole::EndRequest() const { return restored_ ? endAtRestore_ : terminal_signals::EndSignal(); }

void TerminalConsole::CheckSignals() {
    NoteEndRequest();
    // The stop's reset bytes took the terminal off the alternate screen: the next frame goes
    // back to it first.
    if (terminal_signals::TakeStopped() && tookOver_) takeOverPending_ = true;
    const bool resumed = terminal_signals::TakeResumed();
    const bool resized = terminal_signals::TakeResized();
    if (!resumed && !resized) return;
    // The stop gave the terminal's modes back.
    if (resumed) WriteAll(keyModes_.on);
    QuerySize();
    UpdateSignalReset();
    // Whatever the terminal shows now is not ours to trust: draw it all again.
    writer_.Forget();
    showingTooSmall_ = false;
    if (haveStaged_) pending_ = true;
    nextFrame_ = Clock::time_point{};
}

void TerminalConsole::Stage(const TextScreen& screen) {
    live_ = &screen;
    staged_ = screen;
    haveStaged_ = true;
    pending_ = true;
}

void TerminalConsole::Flush() {
    if (!pending_ || restored_) return;
    pending_ = false;
    std::string bytes;
    if (!tookOver_ && staged_.ClearCount() == 0) {
        bytes = writer_.InlineRow(staged_);
    } else {
        if (!tookOver_) {
            tookOver_ = true;
            takeOverPending_ = true;
            writer_.Forget();
            UpdateSignalReset();
        }
        if (TooSmall()) {
            if (!showingTooSmall_) bytes = writer_.TooSmall(cols_, rows_);
            showingTooSmall_ = true;
        } else {
            showingTooSmall_ = false;
            bytes = writer_.Frame(staged_);
        }
        if (takeOverPending_) {
            bytes.insert(0, TakeOverBytes(writer_.Caps()));
            takeOverPending_ = false;
        }
    }
    if (bytes.empty()) return;
    WriteAll(bytes);
    wroteFrame_ = true;
    nextFrame_ = Clock::now() + kFrameGap;
}

void TerminalConsole::Show(const TextScreen& screen) {
    if (restored_) return;
    Stage(screen);
    CheckSignals();
    if (Clock::now() >= nextFrame_) Flush();
}

std::string TerminalConsole::ReadKey(const TextScreen& screen, int timeoutMs) {
    if (restored_) throw std::runtime_error("the terminal has been given back");
    Stage(screen);
    const auto deadline = Clock::now() + milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        CheckSignals();
        auto now = Clock::now();
        // A frame that waits out the rest of the frame gap is one that may be followed by another
        // soon. One that the program is about to wait for a key on (a read that may wait, no key
        // there) is the last for now: it goes at once. Within an action, in polls that do not
        // wait, and while keys are already there, frames keep the rate limit.
        if (pending_ && (now >= nextFrame_ || (timeoutMs != 0 && !InputWaiting()))) Flush();
        if (EndRequest() != 0) return "";
        if (!input_->Buffered()) {
            // Wait for input, but no longer than the time left, nor past the moment a frame
            // that is waiting may go out.
            long long wait = -1;
            if (timeoutMs >= 0) wait = std::max<long long>(0, duration_cast<milliseconds>(deadline - now + microseconds(999)).count());
            if (pending_) {
                const long long toFrame = std::max<long long>(0, duration_cast<milliseconds>(nextFrame_ - now + microseconds(999)).count());
                wait = wait < 0 ? toFrame : std::min(wait, toFrame);
            }
            if (!WaitReadable(fd_, static_cast<int>(wait))) {
                if (timeoutMs >= 0 && Clock::now() >= deadline) return "";
                continue;  // a frame is due, or a signal came
            }
        }
        const std::optional<std::string> key = decoder_.Read(*input_, 0);
        // A terminal that has gone (hung up, closed) asks the program to end, as its SIGHUP does.
        if (input_->Gone()) terminal_signals::NoteHangUp();
        if (EndRequest() != 0) {
            NoteEndRequest();
            return "";
        }
        // Keys typed while the terminal is too small to show the screen are dropped.
        if (key && !key->empty() && !(tookOver_ && TooSmall())) return *key;
        if (timeoutMs >= 0 && Clock::now() >= deadline && !input_->Buffered()) return "";
    }
}

bool TerminalConsole::InputWaiting() const {
    if (input_->Buffered()) return true;
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && p.revents != 0;
}

void TerminalConsole::Beep(int hz, int ms) {
    if (restored_) return;
    if (writer_.Caps().linuxConsole) {
        // The console's bell takes a pitch and a length; afterwards its defaults come back.
        WriteAll("\x1b[10;" + std::to_string(std::clamp(hz, 21, 32767)) + "]\x1b[11;" +
                 std::to_string(std::clamp(ms, 1, 2000)) + "]\a\x1b[10]\x1b[11]");
    } else {
        WriteAll("\a");
    }
}

void TerminalConsole::Restore() {
    if (restored_) return;
    CheckSignals();
    if (live_ != nullptr) Stage(*live_);
    std::string bytes;
    if (haveStaged_) {
        const bool blank = IsBlankScreen(staged_);
        if (!tookOver_ && staged_.ClearCount() == 0) {
            Flush();
            if (wroteFrame_) bytes = LeaveBytes(writer_.Caps(), Leaving::Inline);
        } else if (writer_.Caps().HasAltScreen()) {
            // The shell's screen comes back as it was: the program's last frame would only go
            // to the screen that is about to be left. A program that cleared its screen but
            // never got to show it leaves the terminal as one that never took it over.
            if (tookOver_) bytes = LeaveBytes(writer_.Caps(), Leaving::AlternateScreen);
            else if (wroteFrame_) bytes = LeaveBytes(writer_.Caps(), Leaving::Inline);
        } else if (blank || TooSmall()) {
            bytes = LeaveBytes(writer_.Caps(), Leaving::BlankScreen);
        } else {
            Flush();
            bytes = LeaveBytes(writer_.Caps(), Leaving::DrawnScreen);
        }
    }
    // The keyboard's modes go back first: the terminal's own screen, and the prompt's fresh line,
    // come last.
    WriteAll(keyModes_.off + bytes);
    endAtRestore_ = terminal_signals::EndSignal();
    restored_ = true;
    // The handlers go, and with them the fallback of an end request: the program has ended.
    terminal_signals::Uninstall();
    if (endAtRestore_ != 0) {
        // The terminal may have gone or take no more output: the modes are set without waiting
        // for it to drain (errors are of no use now); what was typed and not read is dropped.
        tcflush(fd_, TCIFLUSH);
        tcsetattr(fd_, TCSANOW, &cooked_);
    } else {
        tcsetattr(fd_, TCSAFLUSH, &cooked_);
    }
    close(fd_);
    fd_ = -1;
}
