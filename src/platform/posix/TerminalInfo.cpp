/*
 * Looks up TERM in terminfo and copies the answers into a plain struct, whose defaults stand
 * wherever the lookup yields nothing. StringCap turns both of tigetstr's failure values and an
 * empty string into null. The alternate-screen strings then pass through WithoutPadding, while key
 * strings are stored unchanged.
 */
#include "platform/posix/TerminalInfo.h"

#include <cstdlib>

#include <term.h>

#include "platform/KeyDecoder.h"

namespace {

// tigetstr answers (char*)-1 for a name that is not a string capability, null for one the
// terminal lacks.
const char* StringCap(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1) || *s == '\0') return nullptr;
    return s;
}

}  // namespace

std::string WithoutPadding(const std::string& cap) {
    std::string out;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap.compare(i, 2, "$<") == 0) {
            // $< digits, with a "." and "*" or "/" after them, then >
            std::size_t j = i + 2;
            bool digits = false;
            while (j < cap.size() && ((cap[j] >= '0' && cap[j] <= '9') || cap[j] == '.')) {
                digits = digits || cap[j] != '.';
                ++j;
            }
            while (j < cap.size() && (cap[j] == '*' || cap[j] == '/')) ++j;
            // Without a digit, as in "$<>" or "$<.>", the text is kept. In "ab$<5>c", j stops at
            // 5, i becomes 5, and the loop's ++i resumes at "c", giving "abc".
            if (digits && j < cap.size() && cap[j] == '>') {
                i = j;
                continue;
            }
        }
        out += cap[i];
    }
    return out;
}

TerminalInfo QueryTerminalInfo(int fd) {
    TerminalInfo info;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return info;
    int status = 0;
    // With a null status pointer setupterm would print a message and exit the program on failure.
    if (setupterm(term, fd, &status) != 0) return info;  // 0 is OK
    info.known = true;
    const int colours = tigetnum(const_cast<char*>("colors"));
    // tigetnum answers a negative number for a missing capability, so the default of 8 stays.
    if (colours > 0) info.colours = colours;
    info.canAddress = StringCap("cup") != nullptr;
    const char* enter = StringCap("smcup");
    const char* leave = StringCap("rmcup");
    if (enter != nullptr && leave != nullptr) {
        info.enterAltScreen = WithoutPadding(enter);
        info.leaveAltScreen = WithoutPadding(leave);
    }
    for (const auto& [name, key] : TerminfoKeyNames())
        if (const char* s = StringCap(name)) info.keys.emplace_back(s, key);
    // Frees the entry that the tigetstr pointers may point into, so the strings must be copied
    // into info before this.
    del_curterm(cur_term);
    return info;
}
