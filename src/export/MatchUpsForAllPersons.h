#pragma once

struct Program;

// "Match-Ups for All Persons": for each named person, a block with the categories the person
// is marked for (none, for a person without marks); while printing, ESC after a person stops.
void MatchUpsForAllPersons(Program& p);
