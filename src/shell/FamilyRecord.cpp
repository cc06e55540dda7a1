/*
 * Cuts, pads, trims and capitalises entry texts byte by byte.
 */
#include "shell/FamilyRecord.h"

std::string_view TrimRight(std::string_view text) {
    // A text of spaces alone, or an empty one, gives npos and so an empty view.
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string EntryText(std::string_view text) {
    std::string s(text.substr(0, EntryWidth));
    s.resize(EntryWidth, ' ');
    return s;
}

std::string UpperCase(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = UpperLetter(c);
    return s;
}
