// What the program's own writer never puts into a family file, found in one that the reader
// took: a family file that has any of it was damaged, or made by something else.
#pragma once

#include <cstdint>
#include <vector>

#include "storage/RecordSections.h"

struct Program;

struct FamilyFileFindings {
    std::vector<FileFault> Warnings;  // what the writer never writes, in the order of the file
    std::vector<FileFault> Errors;    // the memo whose read failed, which ends the look
    int ReadError = 0;                // the DOS error number of that read
};

// Looks through a family that the reader took (the record and its view state loaded, the family
// file of `length` bytes open as FamilyFile) for a mark other than 0 or -1; a pointer, an index
// or the topic list's scroll beyond the categories or topics in use; and, in the memo texts,
// a memo placed before one that comes before it in person and topic order, one that shares
// bytes with another, bytes that belong to no memo, a memo without its closing byte 127, and a
// memo of more than 16 lines. Each byte of the memo texts is read once, through the file layer
// as the memo window reads it, whatever the positions: no input makes this slow, and a read
// that fails is found.
FamilyFileFindings FamilyFileWarnings(Program& p, std::int64_t length);
