#pragma once

struct Program;

// "Match-Ups for All Categories": for every category in use, a block with the persons marked
// for it (none, for a category that no one fits); while printing, ESC after a category stops.
void MatchUpsForAllCategories(Program& p);
