// Counts the notices that some of a paste was left out, answering each with a key (a notice that
// stays on the screen is answered a few times, then left to the script).
#pragma once

#include <string>

#include "Harness.h"

struct LeftOutNotices {
    static constexpr int kMost = 8;
    int shown = 0;
    TextScreen atLast;  // the screen as the last of them showed
    explicit LeftOutNotices(Harness& h) {
        h.con.SetResponder([this](const TextScreen& screen) -> std::string {
            if (shown >= kMost) return "";
            for (int row = 1; row <= TextScreen::Rows; ++row) {
                if (cp437::ToUtf8(screen.RowText(row)).find("Pasted text too long:") != std::string::npos) {
                    ++shown;
                    atLast = screen;
                    return "k";
                }
            }
            return "";
        });
    }
};
