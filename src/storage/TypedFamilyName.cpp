/*
 * Judges a typed name by its length, then its characters, then whether the part from the split on
 * can be completed.
 */
#include "storage/TypedFamilyName.h"

#include <cstddef>

#include "storage/CheckFileName.h"
#include "storage/MakeFileName.h"

bool DialogTakesFamilyName(std::string_view typed) {
    if (typed.size() > static_cast<std::size_t>(FileNameFieldWidth)) return false;
    const int split = CheckFileName(typed);
    return split != -1 && !CompleteFileName(typed.substr(static_cast<std::size_t>(split)), 1).empty();
}
