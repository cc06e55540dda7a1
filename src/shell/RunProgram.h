#pragma once

struct Program;

// The whole run: start-up with the monitor question and the title, then the main menu and the
// family files worked on, until EXIT (ProgramExit).
void RunProgram(Program& p);
// The start-up steps up to the title screen (none when a family is to be opened at once).
void StartUp(Program& p);
