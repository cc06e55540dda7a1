// Where a genogram puts each person and line: the three generations in rows, the grandparents
// at the top; each couple side by side (the first parent on the left) with a partner line; the
// children of a couple on a sibship line hung from the middle of the partner line; each group's
// brothers and sisters beside its head, away from the partner; the subject with brothers and
// sisters centred below the parents. The families are those of LinkFamilyGroups, so the picture
// and the GEDCOM tell the same family.
#pragma once

#include <vector>

#include "cli/LinkFamilyGroups.h"

struct GenogramPlace {
    int Slot = 0;
    int X = 0, Y = 0;  // the centre of the symbol, in pixels
};

struct GenogramLine {
    const char* Kind = "";  // "partner", "descent", "sibship" or "child"
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct GenogramLayout {
    static constexpr int Cell = 120;        // the width each person takes
    static constexpr int Symbol = 40;       // a symbol's width and height
    static constexpr int SubjectFrame = 6;  // how far the subject's second frame stands out
    static constexpr int Margin = 20;

    std::vector<GenogramPlace> Places;  // in slot order: everyone who is there (LinkFamilyGroups)
    std::vector<GenogramLine> Lines;
    int Width = 0, Height = 0;          // of everything drawn, margins included
};

GenogramLayout LayOutGenogram(const FamilyLinks& links);
