#pragma once

struct Program;

// PgUp (direction -1) and PgDn (+1) on the topic list: scrolls the ring by eight topics, or by
// one less than the number of topics when fewer than nine exist, and redraws the list. The
// pointer keeps its row.
void PageTopicList(Program& p, int direction);
