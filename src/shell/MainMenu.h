#pragma once

struct Program;

// The main menu: draws itself when it is not drawn and reads keys until a family file has been
// created or opened. EXIT ends the program (ProgramExit).
void MainMenu(Program& p);
