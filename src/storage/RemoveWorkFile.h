#pragma once

struct Program;

// Ends the open work file: overwrites it with spaces (synced), removes its name while it is still
// open and locked, and only then closes it, so that the folder's lock has no gap in which a second
// copy of the program could take the folder, and a work file that another copy made since is never
// removed. WorkFile is 0 afterwards. A failure on the way has been through the trap and is let be.
void RemoveWorkFile(Program& p);
