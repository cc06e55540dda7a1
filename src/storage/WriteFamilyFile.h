#pragma once

struct Program;

// What the writer tells as it goes, for a display of its progress. Each step does nothing
// unless a display says otherwise.
struct FamilyWriteProgress {
    virtual ~FamilyWriteProgress() = default;
    virtual void Entry(int /*k*/) {}                 // entry k (1 up) is next
    virtual void EntriesDone() {}                    // sections 1 and 2 are written
    virtual void PositionsReserved() {}              // section 3's place is taken
    virtual void Pair(int /*person*/, int /*topic*/) {}  // the memo of the pair, if any, is next
    virtual void PersonDone() {}                     // every memo of a person is written
    virtual void Done() {}                           // every memo is written
};

// Writes the record as a family file into `file`, a new, empty file open for writing: the
// match-up grid, the entries -47 to LastTopic, the memo positions and every memo they point at,
// copied in person-then-topic order from the family file or the work file. It paints nothing;
// `progress` hears of each step. On return MemoPositionTable holds the positions in the new
// file. False, with LastError set, when a read or a write failed or the file would outgrow
// what a memo position can hold (61, handed to the trap); the writer then stops at once.
bool WriteFamilyFile(Program& p, int file, FamilyWriteProgress& progress);
