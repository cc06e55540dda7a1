// Random keys for the random runs: a seeded die with weighted choices, the key mixes for the
// workspace and its editors, and readable key names for the log that a failure shows.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shell/Keys.h"

class KeyDice {
public:
    explicit KeyDice(unsigned seed) : rng_(seed) {}

    // 0 to n - 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Below(100) < percent; }
    std::string Pick(const std::vector<std::pair<int, std::string>>& weighted) {
        int total = 0;
        for (const auto& w : weighted) total += w.first;
        int r = Below(total);
        for (const auto& w : weighted) {
            if (r < w.first) return w.second;
            r -= w.first;
        }
        return weighted.back().second;
    }
    std::string Letter() { return std::string(1, static_cast<char>('a' + Below(26))); }
    std::mt19937& Engine() { return rng_; }

private:
    std::mt19937 rng_;
};

// A workspace command that edits the family: adding, revising, deleting, moving, switching
// sides and modes, marking, and F5 to the memo window; after F4 mostly "y".
inline std::string WorkspaceEditKey(KeyDice& d, const std::string& last) {
    if (last == KeyF4 && d.Below(10) < 7) return "y";
    std::string k = d.Pick({{10, KeyF2}, {6, KeyF3}, {10, KeyF4}, {9, KeyUp}, {9, KeyDown}, {5, KeyLeft},
                            {5, KeyRight}, {8, KeyTab}, {5, KeyF8}, {6, KeyEnter}, {6, KeySpace}, {4, "y"},
                            {2, "L"}, {3, KeyEsc}, {12, KeyF5}});
    if (k != "L") return k;
    k = d.Letter();
    return k == "h" ? "g" : k;  // "h" would open the help menu
}
// In the memo window: mostly to the memo editor, sometimes out or deleting.
inline std::string MemoWindowKey(KeyDice& d) { return d.Pick({{10, KeyF3}, {6, KeyEsc}, {2, KeyF4}, {2, "y"}}); }
// In the memo editor: lines of letters, ended with Ctrl+End.
inline std::string MemoEditorKey(KeyDice& d) {
    const std::string k = d.Pick({{60, "L"}, {10, KeyEnter}, {5, KeyDown}, {3, KeyUp}, {8, KeyCtrlEnd}});
    return k == "L" ? d.Letter() : k;
}
// While an entry is typed.
inline std::string EntryTypingKey(KeyDice& d) {
    const std::string k = d.Pick({{50, "L"}, {14, KeyEnter}, {6, KeyEsc}, {14, KeyDelete}, {5, KeyBackspace},
                                  {4, KeyLeft}, {3, KeyRight}, {4, KeyHome}});
    return k == "L" ? d.Letter() : k;
}

// A key as a reader of the log knows it: the named keys, a printable character as itself,
// other bytes as ^X or #nnn, other extended keys as 0;nnn.
inline std::string KeyName(const std::string& key) {
    static const std::pair<std::string, const char*> kNames[] = {
        {KeyF1, "F1"}, {KeyF2, "F2"}, {KeyF3, "F3"}, {KeyF4, "F4"}, {KeyF5, "F5"}, {KeyF6, "F6"},
        {KeyF7, "F7"}, {KeyF8, "F8"}, {KeyF9, "F9"}, {KeyF10, "F10"}, {KeyUp, "Up"}, {KeyDown, "Down"},
        {KeyLeft, "Left"}, {KeyRight, "Right"}, {KeyHome, "Home"}, {KeyEnd, "End"}, {KeyPgUp, "PgUp"},
        {KeyPgDn, "PgDn"}, {KeyInsert, "Ins"}, {KeyDelete, "Del"}, {KeyCtrlLeft, "CtrlLeft"},
        {KeyCtrlRight, "CtrlRight"}, {KeyCtrlEnd, "CtrlEnd"}, {KeyTab, "Tab"}, {KeyEnter, "Enter"},
        {KeyEsc, "Esc"}, {KeySpace, "Space"}, {KeyBackspace, "BS"},
    };
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    if (key.size() == 2 && key[0] == '\0') return "0;" + std::to_string(static_cast<unsigned char>(key[1]));
    if (key.size() != 1) return "?";
    const auto c = static_cast<unsigned char>(key[0]);
    if (c < 32) return std::string("^") + static_cast<char>('@' + c);
    if (c >= 127) return "#" + std::to_string(c);
    return key;
}

// The keys given so far, for a failure to show the last of them.
class KeyLog {
public:
    void Add(const std::string& key) { names_.push_back(KeyName(key)); }
    std::size_t Size() const { return names_.size(); }
    std::string Recent(std::size_t n = 40) const {
        std::string s;
        for (std::size_t i = names_.size() > n ? names_.size() - n : 0; i < names_.size(); ++i) s += names_[i] + " ";
        return s;
    }

private:
    std::vector<std::string> names_;
};
