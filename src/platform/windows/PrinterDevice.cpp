#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "platform/windows/PrinterPorts.h"
#include "platform/windows/WideText.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

DWORD MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return static_cast<DWORD>(std::max<long long>(left, 0));
}

bool IsDevicePath(const std::string& path) { return path.starts_with("\\\\.\\") || path.starts_with("//./"); }

class DevicePort final : public PrinterPort {
public:
    DevicePort(HANDLE handle, HANDLE done) : handle_(handle), done_(done) {}
    ~DevicePort() override { Finish(0); }
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    // Each piece is one overlapped write, waited for until the deadline and cancelled then.
    // The offset "end of file" makes a file's writes append; a device ignores it.
    int Write(std::string_view bytes, int timeoutMs) override {
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
        std::size_t done = 0;
        while (done < bytes.size()) {
            OVERLAPPED ov{};
            ov.Offset = ov.OffsetHigh = 0xFFFFFFFF;
            ov.hEvent = done_;
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            DWORD wrote = 0;
            if (!::WriteFile(handle_, bytes.data() + done, piece, nullptr, &ov)) {
                if (::GetLastError() != ERROR_IO_PENDING) return printererror::Fault;
                if (::WaitForSingleObject(done_, MillisecondsLeft(deadline)) != WAIT_OBJECT_0) {
                    ::CancelIoEx(handle_, &ov);
                    // The write is over only once the cancel has ended it: its bytes are ours.
                    ::GetOverlappedResult(handle_, &ov, &wrote, TRUE);
                    return printererror::Timeout;
                }
            }
            if (!::GetOverlappedResult(handle_, &ov, &wrote, FALSE)) return printererror::Fault;
            done += wrote;
            if (wrote == 0) {
                // A device that takes nothing and says so at once: no spinning on it.
                if (MillisecondsLeft(deadline) == 0) return printererror::Timeout;
                ::Sleep(5);
            }
        }
        return 0;
    }

    int Finish(int) override {
        if (handle_ == INVALID_HANDLE_VALUE) return 0;
        const bool closed = ::CloseHandle(handle_) != 0;
        ::CloseHandle(done_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? 0 : printererror::Fault;
    }

private:
    HANDLE handle_;
    HANDLE done_;  // the overlapped writes' event, manual-reset
};

}  // namespace

std::unique_ptr<PrinterPort> OpenPrinterDevice(const std::string& path) {
    const std::optional<std::wstring> wide = WideOf(path);
    if (!wide || wide->empty()) return nullptr;
    // A device is only ever opened; a file is made when missing. Either way the open does not
    // wait: a pipe without a free instance, a port in use, a device that is not there all fail
    // at once.
    const bool device = IsDevicePath(path);
    const DWORD access = device ? GENERIC_WRITE : FILE_APPEND_DATA | SYNCHRONIZE;
    const HANDLE handle = ::CreateFileW(wide->c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        device ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (done == nullptr || ::GetFileType(handle) == FILE_TYPE_UNKNOWN) {
        if (done != nullptr) ::CloseHandle(done);
        ::CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<DevicePort>(handle, done);
}
