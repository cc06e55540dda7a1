#pragma once

struct Program;

// Closes every open file and forgets the family file and work file handles.
void CloseAllFiles(Program& p);
