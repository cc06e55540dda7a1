#include "platform/posix/TerminalSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace terminal_signals {
namespace {

// The requests to end: recorded, and the program ends in its own time.
constexpr int kEndRequests[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// The crashes: each restores the terminal, then dies of its signal as it would have.
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kAll[] = {SIGTERM, SIGHUP, SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,
                        SIGILL,  SIGABRT, SIGTSTP, SIGCONT, SIGWINCH, SIGALRM};
constexpr int kCount = sizeof(kAll) / sizeof(kAll[0]);

volatile sig_atomic_t gFd = -1;
termios gCooked, gRaw;
char gReset[256];
volatile sig_atomic_t gResetLength = 0;
volatile sig_atomic_t gResized = 0, gResumed = 0, gStopped = 0;
// The end request's signal (0: none), the self-pipe that tells a wait about it, whether the
// fallback's alarm is set and after how long.
volatile sig_atomic_t gEnd = 0;
volatile sig_atomic_t gWakeRead = -1, gWakeWrite = -1;
volatile sig_atomic_t gFallbackArmed = 0;
volatile sig_atomic_t gFallbackSeconds = kFallbackSeconds;
struct sigaction gPrevious[kCount];
volatile sig_atomic_t gInstalled = 0;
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

// The end requests and the fallback's alarm, as a mask: while one of their handlers runs (or the
// program notes a hang-up) none of the others can come in between.
sigset_t EndMask() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndRequests) sigaddset(&set, sig);
    sigaddset(&set, SIGALRM);
    return set;
}

void Handle(int sig, void (*handler)(int), bool onStack, const sigset_t* mask = nullptr) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    if (mask != nullptr)
        sa.sa_mask = *mask;
    else
        sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a wait for input returns, so that a resize or a resume is seen at once.
    sa.sa_flags = onStack ? SA_ONSTACK : 0;
    sigaction(sig, &sa, nullptr);
}

void OnFatal(int sig) {
    const int saved = errno;
    WriteReset();
    if (gFd >= 0) tcsetattr(gFd, TCSAFLUSH, &gCooked);
    Handle(sig, SIG_DFL, false);
    errno = saved;
    // Delivered as soon as this handler returns (a fatal fault simply happens again).
    raise(sig);
}

// The end that does not wait for the program: the reset bytes, cooked mode, then the signal's
// default action. A terminal that takes no more output (one nobody reads) must not hold it up,
// so the bytes go out as far as they do without waiting and the modes are set without waiting
// for the output to drain; what was typed and not read is dropped, as a flush would.
[[noreturn]] void EndNow(int sig) {
    const int fd = gFd;
    if (fd >= 0) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        WriteReset();
        tcflush(fd, TCIFLUSH);
        tcsetattr(fd, TCSANOW, &gCooked);
    }
    Handle(sig, SIG_DFL, false);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);  // not reached: the default action of every end signal ends the process
}

// Records the request, wakes the wait for input and sets the fallback. Called with the end
// requests blocked.
void Request(int sig) {
    gEnd = sig;
    const int wake = gWakeWrite;
    if (wake >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wake, &byte, 1);  // a full pipe wakes already
    }
    if (gInstalled) {
        gFallbackArmed = 1;
        alarm(static_cast<unsigned>(gFallbackSeconds));
    }
}

void OnEndRequest(int sig) {
    const int saved = errno;
    if (gEnd == 0)
        Request(sig);
    else if (sig != SIGHUP)
        EndNow(sig);
    errno = saved;
}

void OnFallback(int) {
    if (gFallbackArmed && gEnd != 0) EndNow(gEnd);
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
    gStopped = 1;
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

}  // namespace

void Install(int fd, const termios& cooked, const termios& raw) {
    if (gInstalled) Uninstall();
    gCooked = cooked;
    gRaw = raw;
    gFd = fd;
    gResized = 0;
    gResumed = 0;
    gStopped = 0;
    gEnd = 0;
    gFallbackArmed = 0;
    if (gWakeRead < 0) {
        int ends[2];
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
            gWakeRead = ends[0];
            gWakeWrite = ends[1];
        }
    }
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours;
        ours.ss_sp = gAltStack;
        ours.ss_size = sizeof gAltStack;
        ours.ss_flags = 0;
        sigaltstack(&ours, nullptr);
    }
    for (int i = 0; i < kCount; ++i) sigaction(kAll[i], nullptr, &gPrevious[i]);
    const sigset_t ends = EndMask();
    for (int sig : kEndRequests) Handle(sig, OnEndRequest, false, &ends);
    Handle(SIGALRM, OnFallback, false, &ends);
    for (int sig : kFatal) Handle(sig, OnFatal, true);
    Handle(SIGTSTP, OnStop, false);
    Handle(SIGCONT, OnContinue, false);
    Handle(SIGWINCH, OnResize, false);
    gInstalled = 1;
}

void Uninstall() {
    if (!gInstalled) return;
    // No end request may set the alarm again between calling it off and the old handlers.
    const sigset_t ends = EndMask();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &ends, &old);
    if (gFallbackArmed) {
        alarm(0);
        gFallbackArmed = 0;
        // An alarm that went off just now, still blocked, is dropped: the program has ended.
        Handle(SIGALRM, SIG_IGN, false);
    }
    for (int i = 0; i < kCount; ++i) {
        // After an end request the program is on its way out, and the hang-up that may have made
        // the request can still bring a SIGHUP (the session leader's end passes one on): it
        // would kill the program while it finishes. One waiting already is dropped with it.
        if (kAll[i] == SIGHUP && gEnd != 0 && gPrevious[i].sa_handler == SIG_DFL &&
            !(gPrevious[i].sa_flags & SA_SIGINFO)) {
            Handle(SIGHUP, SIG_IGN, false);
            continue;
        }
        sigaction(kAll[i], &gPrevious[i], nullptr);
    }
    gFd = -1;
    gInstalled = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    const int read = gWakeRead, write = gWakeWrite;
    gWakeRead = -1;
    gWakeWrite = -1;
    if (read >= 0) close(read);
    if (write >= 0) close(write);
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

bool TakeStopped() {
    if (!gStopped) return false;
    gStopped = 0;
    return true;
}

int EndSignal() { return gEnd; }

int WakeFd() { return gWakeRead; }

void NoteHangUp() {
    const sigset_t ends = EndMask();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &ends, &old);
    if (gEnd == 0) Request(SIGHUP);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void SetFallbackSeconds(unsigned seconds) {
    gFallbackSeconds = static_cast<sig_atomic_t>(seconds < 1 ? 1 : seconds > 3600 ? 3600 : seconds);
}

}  // namespace terminal_signals
