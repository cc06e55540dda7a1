#pragma once

struct Program;

// The topic shown in a row slot (61 to 69) of the topic list: the list is a ring, so after the
// last topic it goes on with the first.
int TopicAtRow(const Program& p, int row);
// The topic at the pointer's row.
int TopicAtRow(const Program& p);
