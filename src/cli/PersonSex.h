// A person's sex as the family's categories say it: marked in a category named "Male" or
// "Female" (any case, trailing blanks ignored; the new-family dialog makes one for the
// subject), and not in both.
#pragma once

#include "shell/FamilyRecord.h"

// 'M', 'F', or 'U' for a person marked in both or in neither.
char PersonSex(const FamilyRecord& f, int person);
