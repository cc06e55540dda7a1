#pragma once

struct Program;
struct RecoveryIndex;

// Makes the recovery of `slot` whole by itself: after checking that its image and the work file
// are the ones it was made with, the recovered family (the record as `index` has it, every memo
// from the image and the work file) is written as a family file into the slot's other image,
// then the index is replaced by one that needs nothing else, and the old image goes. At every
// moment the index on the disk names files that hold what it needs. Afterwards the record,
// the view and FamilyFile (the new image, open for reading) are the recovered family's and
// `index` describes the new state. False, with the recovery on the disk as it was, when a
// check or a write failed. Asks the user nothing.
bool RebaseRecovery(Program& p, int slot, RecoveryIndex& index);
