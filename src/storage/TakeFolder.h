#pragma once

struct Program;

// Takes the folder of WorkFileName for this copy of the program before anything in it is read
// or changed: the work file is opened (created if missing) and locked, not yet emptied. False,
// with its notice shown, when another copy holds it (303) or it cannot be opened.
bool TakeFolder(Program& p);
// Gives the folder up after a family could not be opened or created: a work file that
// TakeFolder made is removed, one that was there before stays as it was; every file is closed.
void ReleaseFolder(Program& p);
