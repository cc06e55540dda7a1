#pragma once

struct Program;

// Sets the thirteen colours from the monitor answer: a colour monitor or a monochrome one.
void SetColourScheme(Program& p, bool colour);
// Whether the colour answer was given (screens that need to know test the status background).
bool ColourMonitor(const Program& p);
