#pragma once

struct Program;

// Up: to the previous slot, or from a group head to the last used slot of the previous group
// (1 to the fourth grandparent's group); the category list wraps, the topic list scrolls its
// ring at the top row.
void MoveUp(Program& p);
