#include "cli/WriteCommandOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli/CommandRun.h"
#include "cli/CommandFamily.h"

namespace {

// Writes all of `bytes` to `fd`; the errno of the failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Whether the two paths name one file.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The permissions that a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

bool WriteCommandOutput(CommandRun& run, const std::string& command, const std::string& path, bool force,
                        std::string_view bytes, const std::string& familyPath) {
    const auto fail = [&](const std::string& what) {
        run.Err << CommandProblem(command, path.empty() ? "standard output" : path, what) << '\n';
        run.Status = CommandRun::BadInput;
        return false;
    };
    if (path.empty()) {
        run.Out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        run.Out.flush();
        return run.Out.good() ? true : fail("cannot be written");
    }
    if (SameFile(path, familyPath)) return fail("is the family file itself, which a command never writes into");

    if (!force) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) return fail("exists already (--force replaces it)");
        if (fd < 0) return fail(std::strerror(errno));
        const int error = WriteAll(fd, bytes);
        const int closed = ::close(fd) == 0 ? 0 : errno;
        if (error != 0 || closed != 0) {
            ::unlink(path.c_str());
            return fail(std::strerror(error != 0 ? error : closed));
        }
        return true;
    }

    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder");
    const std::filesystem::path target(path);
    std::string temporary = (target.has_parent_path() ? target.parent_path().string() + "/" : std::string()) + ".mrvn-output-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(std::strerror(errno));
    int error = ::fchmod(fd, NewFileMode()) == 0 ? 0 : errno;
    if (error == 0) error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return fail(std::strerror(error));
    }
    return true;
}
