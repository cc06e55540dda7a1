/*
 * Adds the scroll offset to the row, wrapping at most once.
 */
#include "workspace/TopicAtRow.h"

#include "shell/Program.h"

int TopicAtRow(const Program& p, int row) {
    int k = p.View.TopicScroll + row;
    // With LastTopic 70, 73 becomes 73 - 10 = 63.
    if (k > p.View.LastTopic) k -= p.View.LastTopic - 60;
    return k;
}

int TopicAtRow(const Program& p) { return TopicAtRow(p, p.View.Pointer); }
