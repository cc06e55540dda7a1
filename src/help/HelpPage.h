#pragma once

struct Program;

// Help page 0 to 9 on a screen of its own, its 23 lines on rows 1 to 23, until any key.
void HelpPage(Program& p, int page);
