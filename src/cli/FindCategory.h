// A category of the family as the command line names it: by its entry number (48 to 60), or
// by its text (UTF-8 on the command line; letters in any case, trailing blanks ignored).
#pragma once

#include <string>

#include "shell/FamilyRecord.h"

// The category's entry number: a number 48 to 60 is taken as one (0 when that entry is not in
// use); any other text is looked for among the categories in use, the first that matches
// counting. 0 when there is none.
int FindCategory(const FamilyRecord& f, const std::string& name);
