// Runs a piece of a test in a child process of its own, so that a program that waits for good
// (an open(2) that never returns) fails the test instead of holding up the whole run.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>

// What `body` returned in the child, or kHung when the child had not ended after `limit` (it
// is then killed). The time limit only guards against a hang: a body that works ends at once.
inline const std::string kHung = "<hung>";
inline std::string InChildProcess(const std::function<std::string()>& body,
                                  std::chrono::seconds limit = std::chrono::seconds(30)) {
    int out[2];
    if (::pipe(out) != 0) return "<no pipe>";
    const pid_t child = ::fork();
    if (child < 0) return "<no child>";
    if (child == 0) {
        ::close(out[0]);
        std::string result;
        try {
            result = body();
        } catch (...) {
            result = "<exception>";
        }
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(out[1], result.data() + done, result.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            ::kill(child, SIGKILL);
            got = kHung;
            break;
        }
        char buf[4096];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got;
}
