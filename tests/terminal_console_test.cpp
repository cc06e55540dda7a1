// The terminal console on a pseudo-terminal made for the test: the alternate screen that the full
// screen goes on and leaves, the end request that SIGHUP, SIGTERM, SIGQUIT and SIGINT make, the
// terminal that goes away, and the handlers' own way out (a second signal, the fallback, a
// crash), which end the process and so run in a death test's child.
// POSIX only: the terminal console and its signals (the Windows console has tests of its own).
#include "platform/posix/TerminalConsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/TerminalSignals.h"

namespace {

// A pseudo-terminal of 80 x 25: the test holds the side of the terminal emulator (master),
// the console gets the side of the program.
struct PseudoTerminal {
    int master = -1;
    termios cooked{};

    PseudoTerminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::abort();
        const int slave = OpenSide();
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(master, TIOCSWINSZ, &size);
        tcgetattr(slave, &cooked);
        close(slave);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        if (master >= 0) close(master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // A new descriptor on the program's side.
    int OpenSide() const {
        const int fd = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) std::abort();
        return fd;
    }
    std::unique_ptr<TerminalConsole> Console() const {
        std::string error;
        auto console = TerminalConsole::Open(OpenSide(), error);
        if (!console) ADD_FAILURE() << error;
        return console;
    }
    void Type(const std::string& bytes) const { ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // What the program has written so far.
    std::string Output() const {
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }
    // What the program writes from now until it has written `text`, waiting up to 2 seconds.
    std::string OutputUntil(const std::string& text) const {
        std::string out;
        for (int tries = 0; tries < 200 && out.find(text) == std::string::npos; ++tries) {
            pollfd p{master, POLLIN, 0};
            poll(&p, 1, 10);
            out += Output();
        }
        return out;
    }
    // The terminal's modes now are the ones it had before the console (as the user had them).
    bool Cooked() const {
        termios now{};
        if (tcgetattr(master, &now) != 0) return false;
        return now.c_iflag == cooked.c_iflag && now.c_oflag == cooked.c_oflag && now.c_cflag == cooked.c_cflag &&
               now.c_lflag == cooked.c_lflag && std::equal(now.c_cc, now.c_cc + NCCS, cooked.c_cc);
    }
    void HangUp() {
        close(master);
        master = -1;
    }
};

// TERM for the console: a terminal that terminfo knows, whatever the test was started under.
class TerminalConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* term = std::getenv("TERM")) saved_ = term;
        setenv("TERM", "xterm-256color", 1);
    }
    // Another terminal type for the rest of the test.
    static void UseTerm(const char* term) { setenv("TERM", term, 1); }
    void TearDown() override {
        if (saved_)
            setenv("TERM", saved_->c_str(), 1);
        else
            unsetenv("TERM");
    }

private:
    std::optional<std::string> saved_;
};

// Whether the fallback's alarm is still set; calls it off either way.
bool FallbackWasSet() { return alarm(0) != 0; }

const char* const kCursorShown = "\x1b[?25h";
// What every xterm-like terminfo entry (xterm, tmux, screen, rxvt) switches the alternate screen
// with; the Linux console has none.
const std::string kAltScreenOn = "\x1b[?1049h", kAltScreenOff = "\x1b[?1049l";
const std::string kClearAll = "\x1b[2J";

// Where `what` is last found in `s`, or -1.
long Last(const std::string& s, const std::string& what) {
    const auto at = s.rfind(what);
    return at == std::string::npos ? -1 : static_cast<long>(at);
}

// A console that has taken the terminal over: a first line written where the shell left off
// (the program's first question), then a cleared screen drawn.
void TakeOver(TerminalConsole& console, TextScreen& screen) {
    screen.Print("A question?");
    console.ReadKey(screen, 30);
    screen.Cls();
    screen.Print("The full screen");
    console.ReadKey(screen, 30);
}

TEST_F(TerminalConsoleTest, TheFullScreenIsOnTheAlternateScreenWhereTheTerminalHasOne) {
    for (const bool alt : {true, false}) {
        SCOPED_TRACE(alt ? "xterm-256color" : "linux");
        UseTerm(alt ? "xterm-256color" : "linux");
        PseudoTerminal pty;
        auto console = pty.Console();
        ASSERT_TRUE(console);
        TextScreen screen;
        screen.Print("A question?");
        console->ReadKey(screen, 30);
        // The first line goes where the shell left off, on the shell's screen.
        const std::string inlineRow = pty.Output();
        EXPECT_NE(inlineRow.find("A question?"), std::string::npos);
        EXPECT_EQ(inlineRow.find("\x1b[?1049"), std::string::npos);

        screen.Cls();
        screen.Print("The full screen");
        console->ReadKey(screen, 30);
        const std::string full = pty.Output();
        ASSERT_NE(full.find("The full screen"), std::string::npos);
        if (alt) {
            // The switch comes first: nothing of the shell's screen is cleared.
            EXPECT_EQ(full.find(kAltScreenOn), 0u);
        } else {
            EXPECT_EQ(full.find("\x1b[?1049"), std::string::npos);
        }

        screen.Print(", changed before the end");
        console->Restore();
        const std::string leave = pty.Output();
        EXPECT_TRUE(pty.Cooked());
        if (alt) {
            // Back to the shell's screen at once, the prompt on a fresh line below the first one:
            // the last frame would only have gone to the screen that is left.
            EXPECT_EQ(leave.find("changed"), std::string::npos);
            EXPECT_EQ(leave.find(kClearAll), std::string::npos);
            ASSERT_NE(leave.find(kAltScreenOff), std::string::npos);
            EXPECT_TRUE(leave.substr(leave.find(kAltScreenOff)).ends_with("\r\n"));
            EXPECT_LT(leave.find(kCursorShown), leave.find(kAltScreenOff));
        } else {
            // As it always was: the last frame stays, the prompt below it.
            EXPECT_NE(leave.find("changed"), std::string::npos);
            EXPECT_EQ(leave.find("\x1b[?1049"), std::string::npos);
            EXPECT_TRUE(leave.ends_with("\x1b[25;1H\r\r\n")) << "the pseudo-terminal adds a CR to each LF";
        }
    }

    // A program that never took the terminal over never switches.
    PseudoTerminal pty;
    auto console = pty.Console();
    ASSERT_TRUE(console);
    TextScreen screen;
    screen.Print("A question?");
    console->ReadKey(screen, 30);
    console->Restore();
    const std::string all = pty.Output();
    EXPECT_NE(all.find("A question?"), std::string::npos);
    EXPECT_EQ(all.find("\x1b[?1049"), std::string::npos);
}

TEST_F(TerminalConsoleTest, AnEndSignalMakesEveryReadFindNoKeyAtOnceUntilTheTerminalIsGivenBack) {
    // Each end signal, before the wait for a key and while it waits. The signal is raised on a
    // thread of its own, so that only the console's wake-up can end the wait (the waiting
    // thread's poll is not interrupted); were it missed, the read would wait for good and the
    // fallback would end the test after its 10 seconds.
    for (const int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        for (const bool duringTheWait : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (duringTheWait ? ", during the wait" : ", before it"));
            PseudoTerminal pty;
            auto console = pty.Console();
            ASSERT_TRUE(console);
            TextScreen screen;
            pty.Type("a");
            EXPECT_EQ(console->ReadKey(screen, -1), "a");
            EXPECT_EQ(console->EndRequest(), 0);

            std::thread sender([&] {
                if (duringTheWait) usleep(50 * 1000);
                raise(sig);
            });
            if (!duringTheWait) sender.join();
            EXPECT_EQ(console->ReadKey(screen, -1), "");
            if (duringTheWait) sender.join();
            EXPECT_EQ(console->EndRequest(), sig);
            // Keys that come now are not read, and a read that may wait does not.
            pty.Type("b");
            EXPECT_EQ(console->ReadKey(screen, -1), "");
            EXPECT_EQ(console->ReadKey(screen, 5000), "");
            EXPECT_EQ(console->EndRequest(), sig);

            console->Restore();
            EXPECT_TRUE(pty.Cooked());
            EXPECT_FALSE(FallbackWasSet());
            EXPECT_EQ(console->EndRequest(), sig);
        }
    }
}

TEST_F(TerminalConsoleTest, ATerminalThatGoesAwayIsAnEndRequestWithSighup) {
    PseudoTerminal pty;
    auto console = pty.Console();
    ASSERT_TRUE(console);
    TextScreen screen;
    screen.Cls();
    screen.Print("Work in progress");
    console->Show(screen);
    pty.HangUp();
    // Reading finds the terminal gone: no exception, an end request as its SIGHUP would make.
    EXPECT_EQ(console->ReadKey(screen, -1), "");
    EXPECT_EQ(console->EndRequest(), SIGHUP);
    EXPECT_EQ(console->ReadKey(screen, -1), "");
    // Nothing written to it from now on waits or fails the program, nor does giving it back.
    screen.Print(" and more");
    console->Show(screen);
    console->Beep(800, 100);
    console->Restore();
    EXPECT_FALSE(FallbackWasSet());
    EXPECT_EQ(console->EndRequest(), SIGHUP);
    // The hang-up's own SIGHUP, come late, does not kill the program that is finishing.
    raise(SIGHUP);
    EXPECT_EQ(console->EndRequest(), SIGHUP);
    signal(SIGHUP, SIG_DFL);
}

TEST_F(TerminalConsoleTest, OnTheWayOutATerminalThatTakesNoMoreOutputHoldsNothingUp) {
    // Output stopped, as a terminal emulator that no longer reads would leave it: a write would
    // wait for good (or, non-blocking, fail again and again). Were it to, the fallback would end
    // the test after its 10 seconds.
    PseudoTerminal pty;
    auto console = pty.Console();
    ASSERT_TRUE(console);
    const int side = pty.OpenSide();
    tcflow(side, TCOOFF);
    raise(SIGTERM);
    TextScreen screen;
    screen.Cls();
    for (int row = 1; row <= 25; ++row) {
        screen.Locate(row, 1);
        screen.Print(std::string(80, static_cast<char>('A' + row)));
        console->Show(screen);
    }
    EXPECT_EQ(console->ReadKey(screen, -1), "");
    console->Restore();
    EXPECT_TRUE(pty.Cooked());
    EXPECT_FALSE(FallbackWasSet());
    tcflow(side, TCOON);
    close(side);
}

TEST_F(TerminalConsoleTest, TheFrameThatTheProgramWaitsForAKeyOnGoesAtOnce) {
    PseudoTerminal pty;
    auto console = pty.Console();
    ASSERT_TRUE(console);
    TextScreen screen;
    TakeOver(*console, screen);
    // Two frames of one action: the first goes as it comes, the second follows it well within
    // the frame gap. The program then waits for a key, here for less than the gap: were the
    // frame held for the rest of the gap, the read would end with it still unsent.
    // (Texts without blanks: the writer skips cells that the terminal shows already.)
    screen.PrintAt(10, 10, "The-first-frame");
    console->Show(screen);
    screen.PrintAt(11, 10, "The-last-frame");
    EXPECT_EQ(console->ReadKey(screen, 1), "");
    EXPECT_NE(pty.OutputUntil("The-last-frame").find("The-last-frame"), std::string::npos);
    console->Restore();
}

// TERM and TMUX for one case, both as they were afterwards.
class TermAndTmux {
public:
    TermAndTmux(const char* term, bool insideTmux) {
        if (const char* t = std::getenv("TMUX")) tmux_ = t;
        setenv("TERM", term, 1);
        if (insideTmux) setenv("TMUX", "/tmp/tmux-0/default,1,0", 1);
        else unsetenv("TMUX");
    }
    ~TermAndTmux() {
        if (tmux_) setenv("TMUX", tmux_->c_str(), 1);
        else unsetenv("TMUX");
    }
    TermAndTmux(const TermAndTmux&) = delete;
    TermAndTmux& operator=(const TermAndTmux&) = delete;

private:
    std::optional<std::string> tmux_;
};

const std::string kPasteOn = "\x1b[?2004h", kPasteOff = "\x1b[?2004l", kModifyOn = "\x1b[>4;1m", kModifyOff = "\x1b[>4m";

bool Has(const std::string& out, const std::string& bytes) { return out.find(bytes) != std::string::npos; }

TEST_F(TerminalConsoleTest, BracketedPasteAndModifyOtherKeysAreAskedForAndGivenBack) {
    const struct {
        const char* term;
        bool insideTmux, modifyOtherKeys;
    } cases[] = {
        {"xterm-256color", false, true}, {"tmux-256color", false, true}, {"screen", true, true},
        {"screen", false, false},        {"linux", false, false},        {"rxvt-unicode", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.term) + (c.insideTmux ? " in tmux" : ""));
        const TermAndTmux env(c.term, c.insideTmux);
        PseudoTerminal pty;
        auto console = pty.Console();
        ASSERT_TRUE(console);
        const std::string start = pty.Output();
        EXPECT_TRUE(Has(start, kPasteOn));
        EXPECT_EQ(Has(start, kModifyOn), c.modifyOtherKeys);
        // A paste through the terminal: one key, whatever it holds; the key after it a key.
        TextScreen screen;
        pty.Type("\x1b[200~Bob\r\x1bOSy\x1b[201~\r");
        EXPECT_EQ(console->ReadKey(screen, -1), PasteKey("Bob\rOSy"));
        EXPECT_EQ(console->ReadKey(screen, -1), "\r");
        console->Restore();
        const std::string end = pty.Output();
        EXPECT_TRUE(Has(end, kPasteOff));
        EXPECT_EQ(Has(end, kModifyOff), c.modifyOtherKeys);
        EXPECT_FALSE(Has(end, kPasteOn) || Has(end, kModifyOn));
    }
}

TEST_F(TerminalConsoleTest, AStopGivesTheKeyboardModesBackAndTheContinueAsksForThemAgain) {
    PseudoTerminal pty;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A process group of its own, with its parent outside it: a stop signal stops it.
        setpgid(0, 0);
        std::string error;
        auto console = TerminalConsole::Open(pty.OpenSide(), error);
        if (!console) _exit(2);
        raise(SIGTSTP);
        TextScreen screen;
        console->Show(screen);
        console->Restore();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    const std::string stopped = pty.Output();
    EXPECT_TRUE(Has(stopped, kPasteOn));
    EXPECT_TRUE(Has(stopped.substr(stopped.find(kPasteOn)), kPasteOff));
    EXPECT_TRUE(Has(stopped, kModifyOff));
    EXPECT_TRUE(pty.Cooked());
    kill(child, SIGCONT);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string resumed = pty.Output();
    ASSERT_TRUE(Has(resumed, kPasteOn));
    EXPECT_TRUE(Has(resumed, kModifyOn));
    EXPECT_TRUE(Has(resumed.substr(resumed.find(kPasteOn)), kPasteOff));
}

// The death tests: the handlers end the process themselves.
using TerminalConsoleDeathTest = TerminalConsoleTest;

TEST_F(TerminalConsoleDeathTest, ASecondEndSignalEndsAtOnceUnlessItIsAnotherSighup) {
    // A user who insists ends the program of the second signal, with the terminal given back;
    // one hang-up can bring several SIGHUPs, so a further one waits like the first. (No SIGQUIT
    // to die of here: it would leave a core file.)
    struct Case {
        int first, second;
        bool endsAtOnce;
    };
    for (const Case c : {Case{SIGTERM, SIGTERM, true}, Case{SIGQUIT, SIGTERM, true}, Case{SIGTERM, SIGINT, true},
                         Case{SIGHUP, SIGHUP, false}, Case{SIGTERM, SIGHUP, false}}) {
        SCOPED_TRACE(std::string(strsignal(c.first)) + ", then " + strsignal(c.second));
        PseudoTerminal pty;
        const auto twice = [&] {
            auto console = pty.Console();
            TextScreen screen;
            raise(c.first);
            raise(c.second);
            // Still here: the request stands as the first signal made it.
            _exit(console->ReadKey(screen, -1).empty() && console->EndRequest() == c.first ? 0 : 1);
        };
        if (c.endsAtOnce) {
            EXPECT_EXIT(twice(), ::testing::KilledBySignal(c.second), "");
            EXPECT_TRUE(pty.Cooked());
            EXPECT_NE(pty.Output().find(kCursorShown), std::string::npos);
        } else {
            EXPECT_EXIT(twice(), ::testing::ExitedWithCode(0), "");
        }
    }
}

TEST_F(TerminalConsoleDeathTest, EveryWayTheHandlersEndTheProgramLeavesTheAlternateScreen) {
    // A user who insists (a second end signal), a program that does not end in time (the
    // fallback) and a crash: each after the full screen has been drawn on the alternate screen.
    struct Case {
        const char* what;
        int dies;
        void (*end)();
    };
    const Case cases[] = {
        {"a second end signal", SIGTERM, [] { raise(SIGTERM); raise(SIGTERM); }},
        {"the fallback", SIGINT, [] { terminal_signals::SetFallbackSeconds(1); raise(SIGINT); }},
        {"a crash", SIGSEGV, [] { raise(SIGSEGV); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PseudoTerminal pty;
        const auto ended = [&] {
            const rlimit noCore{0, 0};  // the crash leaves no core file
            setrlimit(RLIMIT_CORE, &noCore);
            auto console = pty.Console();
            TextScreen screen;
            TakeOver(*console, screen);
            c.end();
            for (;;) pause();
        };
        EXPECT_EXIT(ended(), ::testing::KilledBySignal(c.dies), "");
        const std::string out = pty.Output();
        EXPECT_TRUE(pty.Cooked());
        EXPECT_GT(Last(out, kAltScreenOn), Last(out, "A question?"));
        EXPECT_GT(Last(out, kAltScreenOff), Last(out, "The full screen"));
    }
}

TEST_F(TerminalConsoleDeathTest, AProgramThatDoesNotEndInTimeDiesOfTheSignalWithTheTerminalGivenBack) {
    PseudoTerminal pty;
    EXPECT_EXIT(
        {
            terminal_signals::SetFallbackSeconds(1);
            auto console = pty.Console();
            raise(SIGINT);
            for (;;) pause();
        },
        ::testing::KilledBySignal(SIGINT), "");
    EXPECT_TRUE(pty.Cooked());
    EXPECT_NE(pty.Output().find(kCursorShown), std::string::npos);
}

}  // namespace
