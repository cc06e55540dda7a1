// Families for the editing tests: persons that carry marks and memo references of their own, so
// that a shift shows where each one went, and a dump of the whole record to compare before and
// after a command.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "text_difference.h"
#include "workspace_family.h"

// Person k's own marks and memo references: categories 48 + k % 3 and 50, for odd k also 53;
// topic 61 + k % 3 at 100 k in the family file, topic 63 at k in the work file.
inline void GiveOwnMarksAndMemos(Program& p, int k) {
    p.Family.MatchGrid(k, 48 + k % 3) = -1;
    p.Family.MatchGrid(k, 50) = -1;
    if (k % 2 == 1) p.Family.MatchGrid(k, 53) = -1;
    p.Family.MemoPositionTable(k, 61 + k % 3) = 100 * k;
    p.Family.MemoPositionTable(k, 63) = -k;
}

// The persons named (each "Person k", with its own marks and memos), six categories, a number
// of topics, descriptions "About k" for every slot, in a mode with the pointer given.
inline std::unique_ptr<Harness> FamilyOf(std::initializer_list<int> persons, int mode, int pointer, int categories = 6,
                                         int topics = 3) {
    auto h = std::make_unique<Harness>();
    SetUpFamily(*h, TreeShape::Gappy, categories, topics);
    Program& p = h->p;
    for (int k = 1; k <= 47; ++k) StoreEntry(p, k, "");
    for (int k : persons) {
        StoreEntry(p, k, PersonName(k));
        GiveOwnMarksAndMemos(p, k);
    }
    p.View.Mode = static_cast<std::int16_t>(mode);
    p.View.Pointer = static_cast<std::int16_t>(pointer);
    p.BackupFileName = "JONES.BAK";  // a family file is open: ESC in the editor gives back the old text
    return h;
}

// The subject with brothers and sisters to slot 7, the second grandparent of the first parent
// (33) with two, and every other head alone.
inline constexpr std::initializer_list<int> kShiftPersons = {1, 2, 3, 4, 5, 6, 7, 10, 19, 28, 33, 34, 35, 38, 43};

// Everything in the record and the view state, as text, so that two states compare at once.
inline std::string Dump(const Program& p) {
    std::string out;
    for (int k = -47; k <= 311; ++k) out += std::to_string(k) + ":" + Entry(p, k) + "\n";
    for (int r = 0; r <= 47; ++r) {
        out += "grid " + std::to_string(r) + ":";
        for (int c = 47; c <= 60; ++c) out += " " + std::to_string(p.Family.MatchGrid(r, c));
        out += "\n";
    }
    for (int person = 1; person <= 47; ++person) {
        out += "memos " + std::to_string(person) + ":";
        for (int t = 61; t <= 311; ++t) out += " " + std::to_string(p.Family.MemoPositionTable(person, t));
        out += "\n";
    }
    const ViewState& v = p.View;
    for (int x : {v.Pointer, v.MatchUpIndex, v.MemoIndex, v.RememberedPerson, v.RememberedCategory,
                  v.RememberedTopicRow, v.LastCategory, v.LastTopic, v.Mode, v.TopicScroll})
        out += std::to_string(x) + " ";
    return out;
}

// The record alone, without the view state.
inline std::string DumpRecord(const Program& p) {
    std::string all = Dump(p);
    return all.substr(0, all.rfind('\n'));
}

// Runs one routine on a key script; true when it returned before the script ran out.
template <class F>
bool RunsOut(Harness& h, std::initializer_list<std::string> keys, F routine) {
    h.Keys(keys);
    try {
        routine(h.p);
    } catch (const ScriptEnded&) {
        return true;
    }
    return false;
}

// The two message lines of a notice box over the workspace (placement 3: rows 20 and 21 from
// column 5).
inline std::string NoticeLines(const Harness& h) { return h.Text(20, 5, 22) + "|" + h.Text(21, 5, 22); }
inline std::string Lines(const std::string& first, const std::string& second) {
    return first + std::string(22 - first.size(), ' ') + "|" + second + std::string(22 - second.size(), ' ');
}
