#pragma once

#include "shell/Program.h"

// Calls f(entry) for every entry marked for the match-up index: the persons marked for a
// category index, or the categories in use marked for a person index.
template <class F>
void ForEachMarkedEntry(const Program& p, F&& f) {
    const int index = p.View.MatchUpIndex;
    if (IsCategory(index)) {
        for (int person = FirstPerson; person <= LastPerson; ++person)
            if (p.Family.MatchGrid(person, index) != 0) f(person);
    } else if (IsPerson(index)) {
        for (int category = FirstCategory; category <= p.View.LastCategory; ++category)
            if (p.Family.MatchGrid(index, category) != 0) f(category);
    }
}
