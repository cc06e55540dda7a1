// Families for the workspace tests, set up directly in memory: a tree with every slot named, a
// tree with gaps (and a blank head), categories, topics and a view state.
#pragma once

#include <initializer_list>
#include <string>

#include "Harness.h"
#include "shell/SetColourScheme.h"
#include "workspace/RunWorkspace.h"

enum class TreeShape { Full, Gappy };

inline std::string PersonName(int k) { return "Person " + std::to_string(k); }
inline std::string CategoryName(int k) { return "Category " + std::to_string(k); }
inline std::string TopicName(int k) { return "Topic " + std::to_string(k); }

// Gappy: the subject with two brothers or sisters, the first parent with one, the second
// parent's head blank (deleted), the first grandparent with two, the other grandparents alone.
inline constexpr int kGappySlots[] = {1, 2, 3, 10, 11, 28, 29, 30, 33, 38, 43};

inline void SetUpFamily(Harness& h, TreeShape shape, int categories = 3, int topics = 3, bool colour = true) {
    Program& p = h.p;
    SetColourScheme(p, colour);
    if (shape == TreeShape::Full) {
        for (int k = 1; k <= 47; ++k) StoreEntry(p, k, PersonName(k));
    } else {
        for (int k : kGappySlots) StoreEntry(p, k, PersonName(k));
    }
    for (int k = 1; k <= 47; ++k) StoreEntry(p, -k, "About " + std::to_string(k));
    for (int k = 48; k < 48 + categories; ++k) StoreEntry(p, k, CategoryName(k));
    for (int k = 61; k < 61 + topics; ++k) StoreEntry(p, k, TopicName(k));
    ViewState& v = p.View;
    v = ViewState{};
    v.Pointer = 1;
    v.MatchUpIndex = 48;
    v.MemoIndex = 61;
    v.RememberedPerson = 1;
    v.RememberedCategory = 48;
    v.RememberedTopicRow = 61;
    v.LastCategory = static_cast<std::int16_t>(47 + categories);
    v.LastTopic = static_cast<std::int16_t>(60 + topics);
    v.Mode = 0;
    v.TopicScroll = 0;
    p.NoticePlacement = 3;
}

// Runs the workspace on a key script until the script runs out; the screen is then as the
// user sees it while the workspace waits for the next key.
inline void RunKeys(Harness& h, std::initializer_list<std::string> keys) {
    h.Keys(keys);
    try {
        RunWorkspace(h.p);
    } catch (const ScriptEnded&) {
    }
}

// The screen text of an entry: the whole 23 characters, as UTF-8.
inline std::string Full(const std::string& text) { return text + std::string(23 - text.size(), ' '); }
