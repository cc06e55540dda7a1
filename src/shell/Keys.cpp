#include "shell/Keys.h"

#include "shell/Program.h"

namespace {

// The milliseconds until the recovery's pending change is due (0: now), or -1 when nothing waits.
int UntilKeepDue(Program& p) {
    RecoveryState& r = p.Recovery;
    if (!r.Pending || !r.Write) return -1;
    // The clock counts from midnight: a wait that runs over it still counts forward.
    double waited = p.Time.Timer() - r.ChangedAt;
    if (waited < 0) waited += 86400;
    const double left = RecoveryState::KeepDelay - waited;
    return left <= 0 ? 0 : static_cast<int>(left * 1000) + 1;
}

void EndIfAsked(Program& p) {
    const int signal = p.Con.EndRequest();
    if (signal == 0) return;
    if (p.Recovery.End) p.Recovery.End(p);
    throw ProgramExit{128 + signal};
}

}  // namespace

std::string WaitTypingKey(Program& p) {
    for (;;) {
        const int due = UntilKeepDue(p);
        if (due == 0) {
            p.Recovery.Write(p);
            continue;
        }
        std::string key = p.Con.ReadKey(p.Screen, due);
        if (!key.empty()) return key;
        EndIfAsked(p);
    }
}

std::string WaitKey(Program& p) {
    for (;;) {
        std::string key = WaitTypingKey(p);
        if (!IsPasteKey(key)) return key;
    }
}

std::string InKey(Program& p, int waitMs) {
    if (UntilKeepDue(p) == 0) p.Recovery.Write(p);
    std::string key = p.Con.ReadKey(p.Screen, waitMs);
    if (key.empty()) EndIfAsked(p);
    if (IsPasteKey(key)) return "";
    return key;
}

std::string UpperKey(std::string key) {
    // Only a plain key is a letter; the scan code of an extended key stays as it is.
    if (key.size() == 1) key[0] = UpperLetter(key[0]);
    return key;
}
