#pragma once

#include <string>

struct Program;

// Fills the reset record with a starting tree for a new family: the subject with the name
// typed, the parents and grandparents as placeholders, the sex as the first category, the
// birth date as the subject's first memo (in a new, empty work file), and the starting view
// state. LastError is 0 when the work file took it all; otherwise a work file that was made for
// it is removed again.
void CreateNewFamily(Program& p, const std::string& name, const std::string& sexText, const std::string& birthDate);
