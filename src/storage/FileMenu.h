#pragma once

struct Program;

// F10 in the workspace: save and exit, save and resume, or quit without saving. Closing the
// family writes " (saved)" or " (quit)" into entry 0.
void FileMenu(Program& p);
