#pragma once

struct Program;

// R in the file menu: saves as SaveFamilyFile does and goes on with the family. The work file
// stays the same open, locked file throughout, so that no second copy of the program can take
// the folder at any moment: once the new family file is in place it is overwritten with spaces
// (synced) and emptied, and the family file is opened again; then "[done]".
//
// A save that did not get through leaves the family open as it was (LastError holds the error).
// Saved, but the family cannot be opened again: it ends as after S, its files closed, the work
// file removed and " (saved)" in entry 0. True when the family file was saved.
bool SaveAndResume(Program& p);
