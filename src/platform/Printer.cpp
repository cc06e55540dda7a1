#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Cp437.h"

extern char** environ;

namespace {

constexpr int kUnavailable = 68;
constexpr int kTimeout = 24;
constexpr int kFault = 25;

using SteadyClock = std::chrono::steady_clock;

int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

void Pause(int ms) { ::poll(nullptr, 0, ms); }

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

// What a spooler gets of code page 437 bytes: UTF-8, with CR and LF as they are (the line
// ends), no NUL (the readiness byte), and every other control code as its glyph, so that an
// ESC or BEL of a text never reaches the spooler (or a printer behind it) as a command.
std::string SpoolerText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) continue;
        if ((b >= 32 && b < 127) || b == '\r' || b == '\n') out += c;
        else out += cp437::GlyphUtf8(b);
    }
    return out;
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Starts `command` with its standard input on a new pipe, its output and errors thrown away
// (the screen belongs to the program), in a process group of its own, with every signal at
// its default. Returns the pipe's writing end (non-blocking), or -1.
int StartSpooler(const std::vector<std::string>& command, pid_t& child) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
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
    const int e = posix_spawnp(&child, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipeFds[0]);
    if (e != 0) {
        ::close(pipeFds[1]);
        child = -1;
        return -1;
    }
    ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    return pipeFds[1];
}

// A device or file, opened without waiting for it.
int OpenDevice(const std::string& path) {
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!path.starts_with("/dev/")) flags |= O_CREAT;
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// --- settings ------------------------------------------------------------------------------

bool PrinterSettings::SpoolerOnPath() {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = dirs.find(':', from);
        std::string dir = dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/lp";
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (to == std::string::npos) return false;
        from = to + 1;
    }
}

PrinterSink PrinterSettings::SinkFor(const char* value, int port, bool spoolerOnPath) {
    PrinterSink sink;
    const std::string_view v = value != nullptr ? value : "";
    if (v.empty()) {
        if (spoolerOnPath) {
            sink.Type = PrinterSink::Kind::Spooler;
            sink.Command = {"lp"};
        } else {
            sink.Type = PrinterSink::Kind::Device;
            sink.Path = port == 2 ? "/dev/lp1" : "/dev/lp0";
        }
    } else if (v == "off") {
        sink.Type = PrinterSink::Kind::None;
    } else if (v.front() == '|') {
        sink.Command = SplitAtBlanks(v.substr(1));
        sink.Type = sink.Command.empty() ? PrinterSink::Kind::None : PrinterSink::Kind::Spooler;
    } else {
        sink.Type = PrinterSink::Kind::Device;
        sink.Path = std::string(v);
    }
    return sink;
}

PrinterSettings PrinterSettings::FromEnvironment() {
    const bool spooler = SpoolerOnPath();
    PrinterSettings s;
    s.Port[0] = SinkFor(std::getenv("MRVN_LPT1"), 1, spooler);
    s.Port[1] = SinkFor(std::getenv("MRVN_LPT2"), 2, spooler);
    return s;
}

// --- the port ------------------------------------------------------------------------------

Printer::Printer(PrinterSettings settings) : settings_(std::move(settings)) {}

Printer::~Printer() { Close(); }

void Printer::SetSink(int port, PrinterSink sink) { settings_.Port[port == 2 ? 1 : 0] = std::move(sink); }

void Printer::SetSettings(const PrinterSettings& settings) { settings_ = settings; }

int Printer::Open(std::string_view device) {
    Close();
    std::string name;
    for (char c : device) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (name.ends_with(':')) name.pop_back();
    if (name != "LPT1" && name != "LPT2") return kUnavailable;
    const PrinterSink& sink = settings_.Port[name == "LPT2" ? 1 : 0];

    error_ = 0;
    wroteAny_ = false;
    if (sink.Type == PrinterSink::Kind::Device) {
        fd_ = OpenDevice(sink.Path);
        spooler_ = false;
    } else if (sink.Type == PrinterSink::Kind::Spooler && !sink.Command.empty()) {
        fd_ = StartSpooler(sink.Command, child_);
        spooler_ = true;
    }
    return fd_ >= 0 ? 0 : kUnavailable;
}

int Printer::Write(std::string_view bytes) { return Send(bytes, true); }

int Printer::WriteUtf8(std::string_view utf8) {
    if (fd_ >= 0 && !spooler_) return kFault;
    return Send(utf8, false);
}

int Printer::Send(std::string_view bytes, bool fromCp437) {
    if (fd_ < 0) return kFault;
    if (error_ != 0) return error_;
    const int timeout = wroteAny_ ? settings_.WriteTimeoutMs : settings_.ReadyTimeoutMs;
    wroteAny_ = true;
    if (spooler_) {
        // A spooler that has already ended takes nothing more.
        int status = 0;
        pid_t r;
        while ((r = ::waitpid(child_, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (r != 0) {
            if (r == child_) child_ = -1;
            error_ = kFault;
            return error_;
        }
        error_ = fromCp437 ? WriteWithin(SpoolerText(bytes), timeout) : WriteWithin(bytes, timeout);
    } else {
        error_ = WriteWithin(bytes, timeout);
    }
    return error_;
}

// Writes all of `bytes`, waiting for room at most `timeoutMs` in all.
int Printer::WriteWithin(std::string_view bytes, int timeoutMs) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    bool roomPromised = false;
    while (done < bytes.size()) {
        const ssize_t r = WriteWithoutSigpipe(fd_, bytes.data() + done, bytes.size() - done);
        if (r > 0) {
            done += static_cast<std::size_t>(r);
            roomPromised = false;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return kFault;
        const int left = MillisecondsLeft(deadline);
        if (left == 0) return kTimeout;
        // Some devices answer every poll with "ready" and then take nothing: no spinning on them.
        if (roomPromised) Pause(std::min(left, 5));
        pollfd pfd{fd_, POLLOUT, 0};
        roomPromised = ::poll(&pfd, 1, std::min(left, 100)) > 0;
    }
    return 0;
}

int Printer::FinishSpooler() {
    if (child_ < 0) return kFault;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(settings_.SpoolerTimeoutMs);
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(child_, &status, WNOHANG);
        if (r == child_) break;
        if (r < 0 && errno != EINTR) {
            child_ = -1;
            return kFault;
        }
        if (r == 0 && MillisecondsLeft(deadline) == 0) {
            ::kill(child_, SIGKILL);
            while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
            }
            child_ = -1;
            return kTimeout;
        }
        if (r == 0) Pause(10);
    }
    child_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kFault;
}

int Printer::Close() {
    if (fd_ < 0) return 0;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && error_ == 0 && errno != EINTR) error_ = kFault;
    if (spooler_) {
        const int finished = FinishSpooler();
        if (error_ == 0) error_ = finished;
    }
    spooler_ = false;
    const int result = error_;
    error_ = 0;
    return result;
}
