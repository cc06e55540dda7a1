#pragma once

struct Program;

// SPACE in Match-Up Mode: flips the mark that pairs the pointer entry with the match-up index
// (a person with a category) and rewrites the pointer entry's text in the colours of its new
// mark. A person against a person, or a category against a category, changes nothing.
void ToggleMark(Program& p);
