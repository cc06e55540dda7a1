// The rules a family record keeps while the workspace runs, for the random runs to check before
// every key, and an image of a whole family (entries, marks, view state, every memo's lines) to
// compare a saved and reopened family with the one that was saved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/Program.h"
#include "storage/LoadMemoLines.h"

// A rule found broken, with what was wrong.
struct Broken {
    std::string what;
};

inline bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The cells that the workspace never writes: the stored view state and the signature in column
// 47. Saving stores the view state there again.
inline std::vector<std::int16_t> FixedCells(const Program& p) {
    std::vector<std::int16_t> cells;
    for (int r = 0; r <= 47; ++r) cells.push_back(p.Family.MatchGrid(r, 47));
    return cells;
}

// The record's rules; the first one broken is thrown.
inline void CheckRecord(const Program& p, const std::vector<std::int16_t>& fixedCells) {
    const auto fail = [](const std::string& what) { throw Broken{what}; };
    const FamilyRecord& f = p.Family;
    const ViewState& v = p.View;

    for (int g = 0; g < 7; ++g) {
        bool gap = false;
        for (int k = GroupHeads[g] + 1; k <= GroupLastSlots[g]; ++k) {
            if (!InUse(p, k)) gap = true;
            else if (gap) fail("a gap in the group of " + std::to_string(GroupHeads[g]) + " before slot " + std::to_string(k));
        }
    }
    for (int r = 1; r <= 47; ++r)
        for (int c = 48; c <= 60; ++c)
            if (f.MatchGrid(r, c) != 0 && f.MatchGrid(r, c) != -1) fail("mark " + std::to_string(r) + "," + std::to_string(c));
    const std::vector<std::int16_t> cells = FixedCells(p);
    for (std::size_t r = 0; r < cells.size(); ++r)
        if (r >= fixedCells.size() || cells[r] != fixedCells[r]) fail("column 47 changed at row " + std::to_string(r));
    for (int c = 48; c <= 60; ++c)
        if (f.MatchGrid(0, c) != 0) fail("row 0 changed at column " + std::to_string(c));

    if (!Within(v.LastCategory, 48, 60)) fail("LastCategory " + std::to_string(v.LastCategory));
    if (!Within(v.LastTopic, 61, 310)) fail("LastTopic " + std::to_string(v.LastTopic));
    for (int k = 48; k <= 60; ++k) {
        if (InUse(p, k) != (k <= v.LastCategory)) fail("category " + std::to_string(k) + " against LastCategory");
        if (k > v.LastCategory)
            for (int r = 1; r <= 47; ++r)
                if (f.MatchGrid(r, k) != 0) fail("a mark for category " + std::to_string(k) + " out of use");
    }
    for (int t = 61; t <= 311; ++t) {
        if (InUse(p, t) != (t <= v.LastTopic)) fail("topic " + std::to_string(t) + " against LastTopic");
        if (t > v.LastTopic)
            for (int r = 1; r <= 47; ++r)
                if (f.MemoPositionTable(r, t) != 0) fail("a memo for topic " + std::to_string(t) + " out of use");
    }
    for (int k = 1; k <= 47; ++k) {
        if (InUse(p, k) || IsGroupHead(k)) continue;
        for (int c = 48; c <= 60; ++c)
            if (f.MatchGrid(k, c) != 0) fail("a mark on empty slot " + std::to_string(k));
        for (int t = 61; t <= v.LastTopic; ++t)
            if (f.MemoPositionTable(k, t) != 0) fail("a memo on empty slot " + std::to_string(k));
    }

    // A person the pointer or an index stands on is in use, or a group head.
    const auto person = [&p](int k) { return IsPerson(k) && (InUse(p, k) || IsGroupHead(k)); };
    const bool onPerson = person(v.Pointer);
    const int lastRow = std::min<int>(69, v.LastTopic);
    switch (v.Mode) {
        case 0: if (!onPerson && !person(-v.Pointer)) fail("Pointer in Tree Mode"); break;
        case 1: if (!onPerson && !Within(v.Pointer, 61, lastRow)) fail("Pointer in Memo Mode"); break;
        case 2: if (!onPerson && !Within(v.Pointer, 48, v.LastCategory)) fail("Pointer in Match-Up Mode"); break;
        default: fail("Mode");
    }
    if (!person(v.MatchUpIndex) && !Within(v.MatchUpIndex, 48, v.LastCategory)) fail("MatchUpIndex");
    if (!person(v.MemoIndex) && !Within(v.MemoIndex, 61, v.LastTopic)) fail("MemoIndex");
    if (!person(v.RememberedPerson)) fail("RememberedPerson");
    if (p.MemoPerson != 0 && (!person(p.MemoPerson) || !Within(p.MemoTopic, 61, v.LastTopic))) fail("the current memo");
    if (!Within(v.RememberedCategory, 48, v.LastCategory)) fail("RememberedCategory");
    // While the pointer is on the topic list its row is what counts; the remembered row is
    // taken from it when the pointer leaves.
    const bool onTopicList = v.Mode == 1 && v.Pointer > 60;
    if (!Within(v.RememberedTopicRow, 61, onTopicList ? 69 : lastRow)) fail("RememberedTopicRow");
    if (!Within(v.TopicScroll, 0, v.LastTopic - 61)) fail("TopicScroll");
}

// A whole family as the program holds it.
struct FamilyImage {
    std::vector<std::string> entries;  // -47 to LastTopic: descriptions, names, categories, topics
    std::vector<std::int16_t> marks;   // persons 1 to 47 by categories 48 to 60
    std::vector<int> view;
    std::map<std::pair<int, int>, std::vector<std::string>> memos;  // lines 1 to 16 by person, topic
};

inline std::vector<int> ViewFields(const ViewState& v) {
    return {v.Pointer, v.MatchUpIndex, v.MemoIndex, v.RememberedPerson, v.RememberedCategory,
            v.RememberedTopicRow, v.LastCategory, v.LastTopic, v.Mode, v.TopicScroll};
}

// The lines 1 to 16 of the memo at a position (as MemoPositionTable holds it), read through
// LoadMemoLines; the program's own MemoLines and MemoPosition are put back.
inline std::vector<std::string> MemoAt(Program& p, std::int32_t position) {
    const std::int32_t was = p.MemoPosition;
    const auto lines = p.Family.MemoLines;
    p.MemoPosition = position;
    LoadMemoLines(p);
    std::vector<std::string> memo(&p.Family.MemoLines[1], &p.Family.MemoLines[1] + 16);
    p.MemoPosition = was;
    p.Family.MemoLines = lines;
    return memo;
}

// The family's files must be open, for the memos.
inline FamilyImage ImageOf(Program& p) {
    FamilyImage image;
    for (int k = -47; k <= p.View.LastTopic; ++k) image.entries.push_back(Entry(p, k));
    for (int r = 1; r <= 47; ++r)
        for (int c = 48; c <= 60; ++c) image.marks.push_back(p.Family.MatchGrid(r, c));
    image.view = ViewFields(p.View);
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= p.View.LastTopic; ++t)
            if (const std::int32_t at = p.Family.MemoPositionTable(person, t); at != 0) image.memos[{person, t}] = MemoAt(p, at);
    return image;
}

// What first differs between two images, or "" when they are the same.
inline std::string ImageDifference(const FamilyImage& got, const FamilyImage& want) {
    const auto numbers = [](const std::vector<int>& v) {
        std::string s;
        for (int x : v) s += std::to_string(x) + " ";
        return s;
    };
    if (got.view != want.view) return "view state " + numbers(got.view) + "instead of " + numbers(want.view);
    if (got.entries.size() != want.entries.size()) return "a different number of entries";
    for (std::size_t i = 0; i < got.entries.size(); ++i)
        if (got.entries[i] != want.entries[i])
            return "entry " + std::to_string(static_cast<int>(i) - 47) + " '" + got.entries[i] + "' instead of '" + want.entries[i] + "'";
    for (std::size_t i = 0; i < got.marks.size(); ++i)
        if (got.marks[i] != want.marks[i])
            return "mark of person " + std::to_string(i / 13 + 1) + " in category " + std::to_string(i % 13 + 48);
    for (const auto& [pair, lines] : want.memos) {
        const auto it = got.memos.find(pair);
        if (it == got.memos.end()) return "memo " + std::to_string(pair.first) + "/" + std::to_string(pair.second) + " missing";
        if (it->second != lines) return "memo " + std::to_string(pair.first) + "/" + std::to_string(pair.second) + " changed";
    }
    if (got.memos.size() != want.memos.size()) return "memos that were not saved";
    return "";
}
