#pragma once

struct Program;

// Brings TopicScroll back into range and draws the topic list's rows (at most nine) from the
// top left, each "╟ " and the topic's whole text; a blank line below a short list removes a row
// left over from a deleted topic.
void DrawTopicList(Program& p);
