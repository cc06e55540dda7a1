#pragma once

struct Program;

// Left, towards the subject: a parent's group to the subject, a grandparent's group to its
// child, the second category column to the first. Elsewhere the pointer stays.
void MoveLeft(Program& p);
