#pragma once

struct Program;

// The notice for a work file that another copy of the program holds: drawn like every notice
// box at NoticePlacement, "Another copy is using" / "files in this folder.", and waits for a
// key (kept upper-cased in KeyText).
void ShowFolderInUse(Program& p);
