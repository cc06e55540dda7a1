#pragma once

struct Program;

// F3: the name, description, category or topic under the pointer is retyped in place. A text
// emptied becomes "-[text deleted]-", so that no entry is left blank by a revision; ESC keeps
// the text as it was. After a description the loop is handed a TAB, which takes the pointer
// back to the person's name.
void ReviseEntry(Program& p);
