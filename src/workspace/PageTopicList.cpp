/*
 * Shifts TopicScroll by a page and lets DrawTopicList wrap it.
 */
#include "workspace/PageTopicList.h"

#include "shell/Program.h"
#include "workspace/DrawTopicList.h"

void PageTopicList(Program& p, int direction) {
    ViewState& v = p.View;
    // Five topics give step 4; staying below the topic count lets one wrap suffice.
    const int step = v.LastTopic >= 69 ? 8 : v.LastTopic - 61;
    v.TopicScroll = static_cast<std::int16_t>(v.TopicScroll + direction * step);
    DrawTopicList(p);
}
