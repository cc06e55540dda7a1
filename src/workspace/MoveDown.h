#pragma once

struct Program;

// Down: to the next used slot of the group or on to the next group's head (47 back to 1); the
// category list and the topic list wrap, the topic list by scrolling its ring.
void MoveDown(Program& p);
