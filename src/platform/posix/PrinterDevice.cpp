/*
 * Opens a printer device or a plain file for appending and wraps it in a port. The port owns the
 * descriptor: Finish closes it once, whether the caller or the destructor gets there first.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/PrinterFd.h"

namespace {

class DevicePort final : public PrinterPort {
public:
    explicit DevicePort(int fd) : fd_(fd) {}
    ~DevicePort() override { Finish(0); }
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    int Write(std::string_view bytes, int timeoutMs) override { return WritePrinterFd(fd_, bytes, timeoutMs); }
    int Finish(int) override {
        if (fd_ < 0) return 0;
        const int closed = ::close(fd_);
        fd_ = -1;
        // After EINTR, Linux has already released the descriptor, so a second close could hit
        // another file.
        return closed != 0 && errno != EINTR ? printererror::Fault : 0;
    }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<PrinterPort> OpenPrinterDevice(const std::string& path) {
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // A mistyped device name must fail rather than become a regular file under /dev.
    if (!path.starts_with("/dev/")) flags |= O_CREAT;
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<DevicePort>(fd);
}
