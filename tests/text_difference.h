// Where two texts of many lines part, for messages that show one line instead of the whole.
#pragma once

#include <algorithm>
#include <string>

// The first line where two dumps differ, both ways, or "" when they are the same.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
    std::size_t a = 0, b = 0;
    while (a < got.size() || b < want.size()) {
        const std::size_t ea = std::min(got.find('\n', a), got.size()), eb = std::min(want.find('\n', b), want.size());
        const std::string lineA = got.substr(a, ea - a), lineB = want.substr(b, eb - b);
        if (lineA != lineB) return "got  " + lineA + "\nwant " + lineB;
        a = ea + 1, b = eb + 1;
    }
    return "";
}
