#pragma once

#include "shell/FamilyRecord.h"

struct Program;
struct ViewState;

// The view state travels with the family in column 47 of the match-up grid: rows 1 to 8 hold
// Pointer to LastTopic, row 12 the mode and row 14 the topic scroll.
void StoreViewState(Program& p);
// The same into a copy of the grid.
void StoreViewState(const ViewState& view, FamilyRecord::MatchUpGrid& into);
void LoadViewState(Program& p);
