#pragma once

struct Program;

// The ten help topics in a framed menu: Up and Down move the highlight (passing over the
// spacers), ENTER shows the topic's page, ESC leaves. The menu opens again on the topic that
// was last highlighted, for the rest of the run. The caller redraws its own screen afterwards.
void HelpMenu(Program& p);
