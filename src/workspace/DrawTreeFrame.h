#pragma once

struct Program;

// The connecting lines of the family tree, in the tree-line colour on black.
void DrawTreeFrame(Program& p);
