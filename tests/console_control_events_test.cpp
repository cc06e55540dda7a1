// The Windows console's control events as the end request (Windows only: the events and their
// handler are the Windows console's). No console can be made to send them here (a console under
// Wine refuses GenerateConsoleCtrlEvent), so the test calls the handler as Windows would, on a
// thread of its own.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/windows/ConsoleControlEvents.h"
#include "platform/windows/WindowsApi.h"

namespace {

bool Woken() { return WaitForSingleObject(static_cast<HANDLE>(console_control::WakeEvent()), 0) == WAIT_OBJECT_0; }

}  // namespace

TEST(ConsoleControlEvents, CtrlBreakIsAnEndRequestAndASecondOneEndsAtOnce) {
    ASSERT_TRUE(console_control::Install());
    EXPECT_EQ(console_control::EndSignal(), 0);
    EXPECT_TRUE(console_control::HandleEvent(CTRL_BREAK_EVENT));
    EXPECT_EQ(console_control::EndSignal(), console_control::kHangUp);
    EXPECT_TRUE(Woken());
    // A user who insists: the default handler, which ends the process, takes the second one.
    EXPECT_FALSE(console_control::HandleEvent(CTRL_BREAK_EVENT));
    console_control::Uninstall();

    // Installed again for the next console: nothing pending.
    ASSERT_TRUE(console_control::Install());
    EXPECT_EQ(console_control::EndSignal(), 0);
    EXPECT_FALSE(console_control::TakeCtrlC());
    EXPECT_TRUE(console_control::HandleEvent(CTRL_C_EVENT));
    EXPECT_EQ(console_control::EndSignal(), 0);  // Ctrl+C is a key, never an end
    EXPECT_TRUE(console_control::TakeCtrlC());
    EXPECT_FALSE(console_control::TakeCtrlC());
    console_control::Uninstall();
}

// A closed window (a log-off, a shutdown): Windows ends the process once the handler returns, so
// the handler holds on until the program has kept its work and given the console back.
TEST(ConsoleControlEvents, AClosedWindowWaitsForTheConsoleToBeGivenBack) {
    for (const DWORD event : {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT}) {
        ASSERT_TRUE(console_control::Install());
        auto handled = std::async(std::launch::async, [event] { return console_control::HandleEvent(event); });
        ASSERT_EQ(WaitForSingleObject(static_cast<HANDLE>(console_control::WakeEvent()), 5000), WAIT_OBJECT_0) << event;
        EXPECT_EQ(console_control::EndSignal(), console_control::kHangUp) << event;
        EXPECT_EQ(handled.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << event << " did not wait";
        const auto given = std::chrono::steady_clock::now();
        console_control::Uninstall();
        ASSERT_EQ(handled.wait_for(std::chrono::seconds(5)), std::future_status::ready) << event;
        EXPECT_TRUE(handled.get()) << event;
        EXPECT_LT(std::chrono::steady_clock::now() - given, std::chrono::milliseconds(console_control::kFallbackMs)) << event;
    }
}
#endif
