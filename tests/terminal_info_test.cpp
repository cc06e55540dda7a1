// POSIX only: terminfo, which the Windows console does not use.
#include "platform/posix/TerminalInfo.h"

#include <gtest/gtest.h>

namespace {

// Padding is a delay for slow lines, never bytes to send; anything that only looks like it stays.
TEST(TerminalInfo, PaddingIsTakenOutOfTheStringsThatAreSent) {
    const struct {
        const char* cap;
        const char* sent;
    } cases[] = {
        {"\x1b[?1049h", "\x1b[?1049h"},
        {"\x1b[?47h$<5>", "\x1b[?47h"},
        {"\x1b" "7$<2*/>\x1b[?47h", "\x1b" "7\x1b[?47h"},
        {"a$<1.5>b$<10*>c", "abc"},
        {"$<>", "$<>"},        // no delay in it
        {"$<.>", "$<.>"},
        {"$<5", "$<5"},        // not closed
        {"$5>", "$5>"},
        {"$$<3>", "$"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutPadding(c.cap), c.sent) << c.cap;
}

}  // namespace
