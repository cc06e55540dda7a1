#pragma once

struct Program;

// The "Graphical Family Tree": all 47 person slots on 24 lines, the subject on the left, the
// parents in the middle and the grandparents on the right, joined by brackets of ASCII
// characters. Every slot has its own place whether or not it holds a name.
void FamilyTreeChart(Program& p);
