#pragma once

struct Program;

// A double-line box in the box colours with a blank inside, corners at (top, left) and
// (bottom, right). The colours stay set for the caller's text; what it covers is not saved.
void PopUpFrame(Program& p, int top, int left, int bottom, int right);
