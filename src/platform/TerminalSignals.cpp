#include "platform/TerminalSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace terminal_signals {
namespace {

// The ways out: each restores the terminal, then dies of its signal as it would have.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kAll[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                        SIGILL,  SIGABRT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kCount = sizeof(kAll) / sizeof(kAll[0]);

volatile sig_atomic_t gFd = -1;
termios gCooked, gRaw;
char gReset[256];
volatile sig_atomic_t gResetLength = 0;
volatile sig_atomic_t gResized = 0, gResumed = 0;
struct sigaction gPrevious[kCount];
bool gInstalled = false;
// A stack of its own for the fatal handlers, so that a stack overflow still restores the
// terminal (used only where nobody else has set one).
alignas(16) char gAltStack[64 * 1024];

void WriteReset() {
    const int fd = gFd;
    if (fd < 0) return;
    const char* p = gReset;
    long left = gResetLength;
    while (left > 0) {
        const ssize_t n = write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n, left -= n;
    }
}

void Handle(int sig, void (*handler)(int), bool onStack) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a wait for input returns, so that a resize or a resume is seen at once.
    sa.sa_flags = onStack ? SA_ONSTACK : 0;
    sigaction(sig, &sa, nullptr);
}

void OnEnd(int sig) {
    const int saved = errno;
    WriteReset();
    if (gFd >= 0) tcsetattr(gFd, TCSAFLUSH, &gCooked);
    Handle(sig, SIG_DFL, false);
    errno = saved;
    // Delivered as soon as this handler returns (a fatal fault simply happens again).
    raise(sig);
}

void OnContinue(int) {
    const int saved = errno;
    if (gFd >= 0) tcsetattr(gFd, TCSADRAIN, &gRaw);
    gResumed = 1;
    errno = saved;
}

void OnStop(int) {
    const int saved = errno;
    WriteReset();
    if (gFd >= 0) tcsetattr(gFd, TCSADRAIN, &gCooked);
    Handle(SIGTSTP, SIG_DFL, false);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stops here until SIGCONT
    Handle(SIGTSTP, OnStop, false);
    if (gFd >= 0) tcsetattr(gFd, TCSADRAIN, &gRaw);
    gResumed = 1;
    errno = saved;
}

void OnResize(int) { gResized = 1; }

bool IsFatal(int sig) {
    for (int f : kFatal)
        if (f == sig) return true;
    return false;
}

}  // namespace

void Install(int fd, const termios& cooked, const termios& raw) {
    if (gInstalled) Uninstall();
    gCooked = cooked;
    gRaw = raw;
    gFd = fd;
    gResized = 0;
    gResumed = 0;
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours;
        ours.ss_sp = gAltStack;
        ours.ss_size = sizeof gAltStack;
        ours.ss_flags = 0;
        sigaltstack(&ours, nullptr);
    }
    for (int i = 0; i < kCount; ++i) sigaction(kAll[i], nullptr, &gPrevious[i]);
    for (int sig : kEndSignals) Handle(sig, OnEnd, IsFatal(sig));
    Handle(SIGTSTP, OnStop, false);
    Handle(SIGCONT, OnContinue, false);
    Handle(SIGWINCH, OnResize, false);
    gInstalled = true;
}

void Uninstall() {
    if (!gInstalled) return;
    for (int i = 0; i < kCount; ++i) sigaction(kAll[i], &gPrevious[i], nullptr);
    gFd = -1;
    gInstalled = false;
}

void SetResetBytes(std::string_view bytes) {
    // The handlers must never see half a copy.
    sigset_t all, old;
    sigemptyset(&all);
    for (int sig : kAll) sigaddset(&all, sig);
    sigprocmask(SIG_BLOCK, &all, &old);
    const std::size_t n = bytes.size() < sizeof gReset ? bytes.size() : sizeof gReset;
    std::memcpy(gReset, bytes.data(), n);
    gResetLength = static_cast<sig_atomic_t>(n);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

bool TakeResized() {
    if (!gResized) return false;
    gResized = 0;
    return true;
}

bool TakeResumed() {
    if (!gResumed) return false;
    gResumed = 0;
    return true;
}

}  // namespace terminal_signals
