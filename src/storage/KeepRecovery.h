// Keeping the open family for its recovery after an unexpected end (the files: RecoveryIndex.h).
//
// Every finished change is captured where the program comes back to wait for the next command
// (NoteChanges: the workspace loop, the memo window) and written within RecoveryState's
// KeepDelay by the key waits, off the path of the key itself: the family file image once per
// session, the work file made durable, the index replaced in one step. The writing never asks
// the user anything; a failure keeps the previous recovery whole and is told once, at the next
// pass of the workspace loop. On a request to end from outside, what is being typed is kept too.
#pragma once

struct Program;

// Puts the key waits' hooks in place; once, at start-up.
void InstallRecoveryHooks(Program& p);
// The family just opened, created or recovered is kept from now on. A new family counts as a
// change at once; an opened one as it stands in its file. A recovered one goes on in `slot`.
enum class KeepFrom { File, Nothing };
void BeginKeeping(Program& p, KeepFrom from);
void GoOnKeeping(Program& p, int slot, int imageHalf, long long familySize, unsigned long long familyHash);
// Captures the record when it has changed since the last capture.
void NoteChanges(Program& p);
// Writes what waits, now.
void WriteRecovery(Program& p);
// Whether a failure to keep the recovery should be told now; true once per failure.
bool RecoveryTroubleToTell(Program& p);
// The family has been saved or given up: its recovery goes, overwritten first.
void DropRecovery(Program& p);
// Overwrites a slot's files with spaces and removes them.
void RemoveRecoverySlot(Program& p, int slot);
