#include "shell/Keys.h"

#include "shell/Program.h"

std::string WaitKey(Program& p) {
    for (;;) {
        std::string key = p.Con.ReadKey(p.Screen, -1);
        if (key.empty() && p.Con.EndRequest() != 0) throw ProgramExit{128 + p.Con.EndRequest()};
        if (!key.empty()) return key;
    }
}

std::string InKey(Program& p, int waitMs) {
    std::string key = p.Con.ReadKey(p.Screen, waitMs);
    if (key.empty() && p.Con.EndRequest() != 0) throw ProgramExit{128 + p.Con.EndRequest()};
    return key;
}

std::string UpperKey(std::string key) {
    // Only a plain key is a letter; the scan code of an extended key stays as it is.
    if (key.size() == 1) key[0] = UpperLetter(key[0]);
    return key;
}
