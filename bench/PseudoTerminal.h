// A pseudo-terminal of 80 x 25 for the benchmarks that time what reaches the terminal: the
// benchmark holds the terminal emulator's side (the master), the program gets the other, and
// what the program writes is followed on a grid of characters, as far as the terminal writer's
// bytes need (cursor placing and moves, clearing; colours and modes are read past).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MaximalFamily.h"
#include "platform/AnsiWriter.h"
#include "platform/Cp437.h"
#include "platform/TextScreen.h"

namespace bench {

class PseudoTerminal {
public:
    using Clock = std::chrono::steady_clock;

    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) Fail("posix_openpt");
        winsize size{};
        size.ws_row = TextScreen::Rows;
        size.ws_col = TextScreen::Cols;
        ::ioctl(master_, TIOCSWINSZ, &size);
        Clear();
    }
    ~PseudoTerminal() { ::close(master_); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // A new descriptor on the program's side, for the console to take over.
    int ProgramSide() const {
        const int fd = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) Fail("opening the pseudo-terminal");
        return fd;
    }

    // Types `bytes` as the terminal would send them; returns the moment they were written.
    Clock::time_point Type(std::string_view bytes) const {
        const auto at = Clock::now();
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail("typing");
        return at;
    }

    // Reads what the program writes until `done()` holds of the grid, at most 10 seconds (then
    // the benchmark fails: the program did not get there); returns the moment the bytes that
    // made it hold were read.
    template <class Done>
    Clock::time_point ReadUntil(Done done, const char* what) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done(*this)) {
            pollfd p{master_, POLLIN, 0};
            if (Clock::now() > deadline || ::poll(&p, 1, 100) < 0) Fail(std::string("waiting for ") + what);
            if (!(p.revents & POLLIN)) continue;
            char buf[16384];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) Fail(std::string("reading while waiting for ") + what);
            last_ = Clock::now();
            for (ssize_t i = 0; i < n; ++i) Feed(static_cast<unsigned char>(buf[i]));
        }
        return last_;
    }
    Clock::time_point ReadUntilShown(std::string_view text) {
        return ReadUntil([text](const PseudoTerminal& t) { return t.Shows(text); }, std::string(text).c_str());
    }

    // Whether a row shows `text` (ASCII).
    bool Shows(std::string_view text) const {
        for (const auto& row : grid_) {
            std::string line;
            for (char32_t u : row) line += u < 0x80 ? static_cast<char>(u) : '?';
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Whether every cell shows what `screen` has there, in the glyphs the writer sends for it.
    bool ShowsScreen(const TextScreen& screen, bool utf8) const {
        for (int r = 1; r <= TextScreen::Rows; ++r)
            for (int c = 1; c <= TextScreen::Cols; ++c) {
                const std::uint8_t ch = screen.CharAt(r, c);
                const char32_t want = ch == 0 || ch == ' ' ? U' ' : utf8 ? cp437::kToUnicode[ch] : static_cast<char32_t>(AsciiGlyph(ch));
                if (grid_[r - 1][c - 1] != want) return false;
            }
        return true;
    }

private:
    void Clear() {
        for (auto& row : grid_) row.fill(U' ');
    }
    void Put(char32_t u) {
        if (col_ > TextScreen::Cols) {
            col_ = 1;
            if (row_ < TextScreen::Rows) ++row_;
        }
        grid_[row_ - 1][col_ - 1] = u;
        ++col_;
    }
    int Param(std::size_t k, int otherwise) const {
        std::size_t start = 0;
        for (std::size_t i = 0; i < k; ++i) {
            start = params_.find(';', start);
            if (start == std::string::npos) return otherwise;
            ++start;
        }
        const int n = std::atoi(params_.c_str() + start);
        return n > 0 ? n : otherwise;
    }
    void Csi(char final) {
        const auto clamp = [](int v, int hi) { return v < 1 ? 1 : v > hi ? hi : v; };
        if (!params_.empty() && (params_[0] == '?' || params_[0] == '>')) return;  // modes
        switch (final) {
            case 'H': row_ = clamp(Param(0, 1), TextScreen::Rows), col_ = clamp(Param(1, 1), TextScreen::Cols); break;
            case 'A': row_ = clamp(row_ - Param(0, 1), TextScreen::Rows); break;
            case 'B': row_ = clamp(row_ + Param(0, 1), TextScreen::Rows); break;
            case 'C': col_ = clamp(col_ + Param(0, 1), TextScreen::Cols); break;
            case 'D': col_ = clamp(col_ - Param(0, 1), TextScreen::Cols); break;
            case 'J': if (Param(0, 0) == 2) Clear(); break;
            case 'K': for (int c = col_; c <= TextScreen::Cols; ++c) grid_[row_ - 1][c - 1] = U' '; break;
            default: break;  // colours, cursor shapes, window operations
        }
    }
    void Feed(unsigned char b) {
        switch (state_) {
            case State::Escape:
                if (b == '[') {
                    state_ = State::Csi;
                    params_.clear();
                } else {
                    state_ = State::Text;  // ESC 7, ESC 8 and the like
                }
                return;
            case State::Csi:
                if (b >= 0x40 && b <= 0x7e) {
                    state_ = State::Text;
                    Csi(static_cast<char>(b));
                } else {
                    params_ += static_cast<char>(b);
                }
                return;
            case State::Text: break;
        }
        if (!utf8_.empty() || b >= 0x80) {
            utf8_ += static_cast<char>(b);
            std::size_t i = 0;
            const char32_t u = cp437::DecodeUtf8(utf8_.data(), utf8_.size(), i);
            if (u == 0xFFFFFFFF && utf8_.size() < 4) return;  // more to come
            utf8_.clear();
            Put(u);
            return;
        }
        if (b == 0x1b) state_ = State::Escape;
        else if (b == '\r') col_ = 1;
        else if (b == '\n') row_ = row_ < TextScreen::Rows ? row_ + 1 : row_;
        else if (b == '\b') col_ = col_ > 1 ? col_ - 1 : 1;
        else if (b >= 0x20) Put(b);
    }

    enum class State { Text, Escape, Csi };
    int master_ = -1;
    std::array<std::array<char32_t, TextScreen::Cols>, TextScreen::Rows> grid_{};
    int row_ = 1, col_ = 1;
    State state_ = State::Text;
    std::string params_, utf8_;
    Clock::time_point last_{};
};

}  // namespace bench
