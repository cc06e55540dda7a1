#include "workspace/DrawTopicList.h"

#include <algorithm>
#include <string>

#include "platform/Cp437.h"
#include "shell/Program.h"
#include "workspace/TopicAtRow.h"

void DrawTopicList(Program& p) {
    ViewState& v = p.View;
    const int n = v.LastTopic - 60;
    // One step each way is enough: no caller moves the scroll by n or more past its range.
    if (v.TopicScroll + 61 > v.LastTopic) v.TopicScroll = static_cast<std::int16_t>(v.TopicScroll - n);
    if (v.TopicScroll < 0) v.TopicScroll = static_cast<std::int16_t>(v.TopicScroll + n);

    TextScreen& s = p.Screen;
    s.Locate(1, 1);
    s.ShowCursor(false);
    s.Color(p.Colours.TextFg, 0);
    const int lastRow = std::min<int>(v.LastTopic, 69);
    for (int row = 61; row <= lastRow; ++row) {
        s.Print("╟ "_cp + Entry(p, TopicAtRow(p, row)));
        s.NewLine();
    }
    if (lastRow < 69) s.Print(std::string(25, ' '));
}
