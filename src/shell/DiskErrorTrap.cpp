#include "shell/DiskErrorTrap.h"

#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"

TrapAnswer DiskErrorTrap(Program& p, int error) {
    p.LastError = static_cast<std::int16_t>(error);
    if (error == 71) {
        ShowStatus(p, 71);
        if (p.KeyText == KeyCtrlC) return TrapAnswer::Resume;
        p.LastError = 0;
        return TrapAnswer::Retry;
    }
    if (error == 61) ShowNotice(p, 61);
    return TrapAnswer::Resume;
}
