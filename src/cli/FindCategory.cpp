/*
 * Finds a category by entry number or by text, comparing texts in code page 437 with case and
 * trailing blanks evened out.
 */
#include "cli/FindCategory.h"

#include <algorithm>

#include "platform/Cp437.h"

int FindCategory(const FamilyRecord& f, const std::string& name) {
    // At most two digits, so stoi cannot overflow. A number outside 48 to 60 is looked up as text.
    if (!name.empty() && name.size() <= 2 && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) {
        const int k = std::stoi(name);
        if (IsCategory(k)) return InUse(f, k) ? k : 0;
    }
    const std::string text = cp437::FromUtf8(name);
    if (cp437::ToUtf8(text) != name) return 0;  // a character that no category can hold
    const std::string wanted = UpperCase(TrimRight(text));
    if (wanted.empty()) return 0;
    for (int j = FirstCategory; j <= LastCategorySlot; ++j)
        if (InUse(f, j) && UpperCase(TrimRight(f.EntryTable[j])) == wanted) return j;
    return 0;
}
