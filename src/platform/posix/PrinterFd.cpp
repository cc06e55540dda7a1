#include "platform/posix/PrinterFd.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// write() that reports a reader that has gone as EPIPE, without the SIGPIPE that would end the
// program: the signal is blocked for the call and, if the call raised it, taken off again.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t n) {
    sigset_t pipeOnly, old, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigemptyset(&pending);
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    const ssize_t r = ::write(fd, data, n);
    const int e = errno;
    if (r < 0 && e == EPIPE && !alreadyPending) {
        const timespec now{};
        while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = e;
    return r;
}

}  // namespace

int WritePrinterFd(int fd, std::string_view bytes, int timeoutMs) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    bool roomPromised = false;
    while (done < bytes.size()) {
        const ssize_t r = WriteWithoutSigpipe(fd, bytes.data() + done, bytes.size() - done);
        if (r > 0) {
            done += static_cast<std::size_t>(r);
            roomPromised = false;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return printererror::Fault;
        const int left = MillisecondsLeft(deadline);
        if (left == 0) return printererror::Timeout;
        // Some devices answer every poll with "ready" and then take nothing: no spinning on them.
        if (roomPromised) ::poll(nullptr, 0, std::min(left, 5));
        pollfd pfd{fd, POLLOUT, 0};
        roomPromised = ::poll(&pfd, 1, std::min(left, 100)) > 0;
    }
    return 0;
}
