/*
 * Carries the outcome of disk and printer operations in p.LastError, which the trap sets and the
 * other functions test.
 */
#include "shell/DiskErrorTrap.h"

#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"

// A retry clears LastError; otherwise Failed would return true even when the repeated operation
// succeeds.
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

bool Failed(Program& p, bool ok) {
    if (!ok && p.LastError == 0) p.LastError = 57;
    return p.LastError != 0;
}

// If the trap answers 71 with a retry, it leaves LastError 0, so 71 is put back here.
bool FailedWith(Program& p, int error) {
    if (error == 0) return false;
    p.Disk.Report(error);
    if (p.LastError == 0) p.LastError = static_cast<std::int16_t>(error);
    return true;
}

void ReportFailure(Program& p) {
    if (p.LastError != 61) ShowNotice(p, 1);
}
