#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/posix/PrinterFd.h"

extern char** environ;

namespace {

// The spooler command's process and the writing end of its input.
class SpoolerPort final : public PrinterPort {
public:
    SpoolerPort(int fd, pid_t child) : fd_(fd), child_(child) {}
    ~SpoolerPort() override { Finish(0); }
    SpoolerPort(const SpoolerPort&) = delete;
    SpoolerPort& operator=(const SpoolerPort&) = delete;

    int Write(std::string_view bytes, int timeoutMs) override {
        // A spooler that has already ended takes nothing more.
        int status = 0;
        pid_t r;
        while ((r = ::waitpid(child_, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (r != 0) {
            if (r == child_) child_ = -1;
            return printererror::Fault;
        }
        return WritePrinterFd(fd_, bytes, timeoutMs);
    }

    // Ends the command's input and waits for it: its exit status says whether the job got
    // through. One that does not finish within `timeoutMs` is stopped.
    int Finish(int timeoutMs) override {
        if (fd_ < 0) return 0;
        const bool closed = ::close(fd_) == 0 || errno == EINTR;
        fd_ = -1;
        const int waited = Wait(timeoutMs);
        return closed ? waited : printererror::Fault;
    }

private:
    int Wait(int timeoutMs) {
        if (child_ < 0) return printererror::Fault;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        for (;;) {
            const pid_t r = ::waitpid(child_, &status, WNOHANG);
            if (r == child_) break;
            if (r < 0 && errno != EINTR) {
                child_ = -1;
                return printererror::Fault;
            }
            if (r == 0 && std::chrono::steady_clock::now() >= deadline) {
                ::kill(child_, SIGKILL);
                while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
                }
                child_ = -1;
                return printererror::Timeout;
            }
            if (r == 0) ::poll(nullptr, 0, 10);
        }
        child_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : printererror::Fault;
    }

    int fd_;
    pid_t child_;
};

}  // namespace

// Starts `command` with its standard input on a new pipe, its output and errors thrown away
// (the screen belongs to the program), in a process group of its own, with every signal at
// its default; the pipe's writing end is non-blocking.
std::unique_ptr<PrinterPort> StartPrinterSpooler(const std::vector<std::string>& command) {
    if (command.empty()) return nullptr;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t child = -1;
    const int e = posix_spawnp(&child, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipeFds[0]);
    if (e != 0) {
        ::close(pipeFds[1]);
        return nullptr;
    }
    ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    return std::make_unique<SpoolerPort>(pipeFds[1], child);
}
