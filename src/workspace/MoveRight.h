#pragma once

struct Program;

// Right, towards the grandparents: a head to its first parent, brothers and sisters to the
// second; the first category column to the second when that row is in use, or else to the
// last category when it stands in the second column.
void MoveRight(Program& p);
