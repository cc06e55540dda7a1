// What an entry index stands for, and the person groups that the pointer moves through.
#pragma once

#include "shell/Program.h"

inline bool IsPerson(int index) { return index >= 1 && index <= 47; }
inline bool IsCategory(int index) { return index >= 48 && index <= 60; }
inline bool IsTopicRow(int index) { return index >= 61 && index <= 69; }

// A slot is in use when its text is not blank.
inline bool InUse(const Program& p, int index) { return !TrimRight(Entry(p, index)).empty(); }

// The group (0 to 6) that a person slot belongs to.
inline int GroupOf(int person) {
    int g = 0;
    while (g < 6 && person > GroupLastSlots[g]) ++g;
    return g;
}
inline bool IsGroupHead(int person) { return person == GroupHeads[GroupOf(person)]; }
