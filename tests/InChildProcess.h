// Runs a piece of a test in a child process of its own, so that a program that waits for good
// (an open(2) that never returns) fails the test instead of holding up the whole run.
//
// On Windows there is no fork: the body runs on a thread of its own instead, which guards
// against a hang just as well (a hung thread is left behind and ends with the test program), but
// shares the test's memory, so a body there must not rely on a copy of it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#ifdef _WIN32
#include <future>
#include <memory>
#include <thread>
#else
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

// What `body` returned in the child, or kHung when the child had not ended after `limit` (it
// is then killed). The time limit only guards against a hang: a body that works ends at once.
inline const std::string kHung = "<hung>";
#ifdef _WIN32
inline std::string InChildProcess(const std::function<std::string()>& body,
                                  std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto result = std::make_shared<std::promise<std::string>>();
    std::future<std::string> got = result->get_future();
    std::thread([body, result] {
        try {
            result->set_value(body());
        } catch (...) {
            result->set_value("<exception>");
        }
    }).detach();
    if (got.wait_for(limit) != std::future_status::ready) return kHung;
    return got.get();
}
#else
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
#endif
