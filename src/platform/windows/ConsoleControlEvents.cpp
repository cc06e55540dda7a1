#include "platform/windows/ConsoleControlEvents.h"

#include <algorithm>
#include <atomic>

#include "platform/windows/WindowsApi.h"

namespace console_control {
namespace {

std::atomic<int> endSignal{0};
std::atomic<int> ctrlC{0};
std::atomic<bool> installed{false};
// Made once and kept for the life of the process: a handler thread may still wait on them.
HANDLE wake = nullptr;      // auto-reset: wakes the wait for a key
HANDLE restored = nullptr;  // manual-reset: the program has given the console back

// How long a handler whose program has given the console back still waits for it to end by
// itself, so that it ends with its own exit status rather than the one Windows gives it.
constexpr DWORD kEndingMs = 2000;

BOOL WINAPI Handler(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            ctrlC.fetch_add(1);
            SetEvent(wake);
            return TRUE;
        case CTRL_BREAK_EVENT: {
            int none = 0;
            // Asked again while the first request is pending: the default handler ends the process.
            if (!endSignal.compare_exchange_strong(none, kHangUp)) return FALSE;
            SetEvent(wake);
            return TRUE;
        }
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: {
            int none = 0;
            endSignal.compare_exchange_strong(none, kHangUp);
            SetEvent(wake);
            const ULONGLONG start = GetTickCount64();
            if (WaitForSingleObject(restored, kFallbackMs) == WAIT_OBJECT_0) {
                const ULONGLONG spent = GetTickCount64() - start;
                if (spent < kFallbackMs) Sleep(static_cast<DWORD>(std::min<ULONGLONG>(kEndingMs, kFallbackMs - spent)));
            }
            // Windows ends the process now, if the program has not ended already.
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

bool Install() {
    if (wake == nullptr) wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (restored == nullptr) restored = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (wake == nullptr || restored == nullptr) return false;
    ResetEvent(wake);
    ResetEvent(restored);
    endSignal = 0;
    ctrlC = 0;
    if (!SetConsoleCtrlHandler(Handler, TRUE)) return false;
    installed = true;
    return true;
}

void Uninstall() {
    if (!installed.exchange(false)) return;
    SetConsoleCtrlHandler(Handler, FALSE);
    SetEvent(restored);
}

bool HandleEvent(unsigned long event) { return Handler(event) != FALSE; }

int EndSignal() { return endSignal.load(); }

void NoteGone() {
    int none = 0;
    endSignal.compare_exchange_strong(none, kHangUp);
    if (wake != nullptr) SetEvent(wake);
}

void* WakeEvent() { return wake; }

bool TakeCtrlC() {
    int n = ctrlC.load();
    while (n > 0)
        if (ctrlC.compare_exchange_weak(n, n - 1)) return true;
    return false;
}

}  // namespace console_control
