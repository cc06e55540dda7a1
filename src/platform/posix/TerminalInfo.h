// What terminfo tells about the terminal the program runs on. Kept apart so that <term.h>, whose
// macros name common words, stays in one small file.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct TerminalInfo {
    // Whether TERM named a terminal that terminfo knows.
    bool known = false;
    // Its number of colours (tigetnum "colors"; 8 when unknown).
    int colours = 8;
    // Whether it can place the cursor at all (a "dumb" terminal cannot).
    bool canAddress = true;
    // What switches it to its alternate screen and back (smcup, rmcup; padding taken out), so
    // that the screen it showed before comes back afterwards; both empty unless it has both.
    std::string enterAltScreen, leaveAltScreen;
    // Its key strings, each with the program's key text.
    std::vector<std::pair<std::string, std::string>> keys;
};

// Reads the terminfo entry of TERM for the terminal on `fd`.
TerminalInfo QueryTerminalInfo(int fd);

// A terminfo string without its padding ("$<5>", "$<2*/>"): delays that only slow terminals at
// low line speeds needed, which the program does not send.
std::string WithoutPadding(const std::string& cap);
