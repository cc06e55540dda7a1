// The family record as the first three sections of a family file (FamilyFileLayout.h), for the
// highest topic in use n: the match-up grid, the entries -47 to n, the memo positions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/FamilyRecord.h"

struct Program;

std::string GridSection(const FamilyRecord::MatchUpGrid& grid);
std::string EntrySection(const FamilyRecord& f, int n);
std::string PositionSection(const FamilyRecord& f, int n);
// All three, with the program's view state in the grid's column 47 as a save stores it.
std::string RecordSections(const Program& p);

// Something in a family file that the reader refuses (or, for a check, that the program never
// writes): the offset of the bytes concerned, from 0, and what is wrong with them.
struct FileFault {
    std::int64_t Offset = 0;
    std::string What;
};

// Whether `bytes`, from the start of a family file, hold the three sections whole with the
// signature, a highest topic in 61..310 and a view state that the workspace can use. The memo
// positions are not judged here: where they may point depends on the file. With `faults`, each
// thing at fault is told there, rather than the judgement stopping at the first; after a fault
// that leaves the sections' places unknown (too short, no signature, no highest topic) nothing
// further is judged.
bool UsableSections(std::string_view bytes, std::vector<FileFault>* faults = nullptr);
// The record from sections that UsableSections accepted: grid, entries and positions.
void LoadSections(Program& p, std::string_view bytes);
