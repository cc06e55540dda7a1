#include "platform/TerminalInfo.h"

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

TerminalInfo QueryTerminalInfo(int fd) {
    TerminalInfo info;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return info;
    int status = 0;
    if (setupterm(term, fd, &status) != 0) return info;  // 0 is OK
    info.known = true;
    const int colours = tigetnum(const_cast<char*>("colors"));
    if (colours > 0) info.colours = colours;
    info.canAddress = StringCap("cup") != nullptr;
    for (const auto& [name, key] : TerminfoKeyNames())
        if (const char* s = StringCap(name)) info.keys.emplace_back(s, key);
    del_curterm(cur_term);
    return info;
}
