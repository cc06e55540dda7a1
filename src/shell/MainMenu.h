#pragma once

struct Program;

// The main menu: draws itself when it is not drawn and reads keys until a family file has been
// created or opened. EXIT ends the program (ProgramExit). A family to open (FamilyToOpen) is
// retrieved first, without a key.
void MainMenu(Program& p);
