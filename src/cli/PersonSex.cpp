#include "cli/PersonSex.h"

char PersonSex(const FamilyRecord& f, int person) {
    bool male = false, female = false;
    for (int j = FirstCategory; j <= LastCategorySlot; ++j) {
        // A mark counts as the screen shows it: any value but 0.
        if (f.MatchGrid(person, j) == 0) continue;
        const std::string text = UpperCase(TrimRight(f.EntryTable[j]));
        male = male || text == "MALE";
        female = female || text == "FEMALE";
    }
    return male == female ? 'U' : male ? 'M' : 'F';
}
