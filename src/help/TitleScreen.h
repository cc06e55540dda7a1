#pragma once

struct Program;

// The title over the empty tree, with characters flickering in the heads' name fields until a
// key is pressed; then the box that confirms the display choice, until another key.
void TitleScreen(Program& p);
