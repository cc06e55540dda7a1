// The family in memory: names and descriptions, categories and topics, the match-up marks with
// the stored view state, where each memo lies, and the lines of the memo being worked on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/Tables.h"

inline constexpr int EntryWidth = 23;
inline constexpr std::int16_t FileSignature = 25954;  // bytes 62 65 in the file

// The entries' index ranges: -47..-1 the descriptions of persons 1..47, 48..60 the categories,
// 61..310 the topics, of which the workspace's topic list shows nine rows, 61..69.
inline constexpr int FirstPerson = 1, LastPerson = 47;
inline constexpr int FirstCategory = 48, LastCategorySlot = 60;
inline constexpr int FirstTopic = 61, LastTopicSlot = 310;
inline constexpr int FirstTopicRow = 61, LastTopicRow = 69;

// The seven fixed groups of person slots, by their heads, and the last slot of each.
inline constexpr int GroupHeads[7] = {1, 10, 19, 28, 33, 38, 43};
inline constexpr int GroupLastSlots[7] = {9, 18, 27, 32, 37, 42, 47};

// What an entry index stands for.
constexpr bool IsPerson(int k) { return k >= FirstPerson && k <= LastPerson; }
constexpr bool IsDescription(int k) { return IsPerson(-k); }
constexpr bool IsCategory(int k) { return k >= FirstCategory && k <= LastCategorySlot; }
constexpr bool IsTopic(int k) { return k >= FirstTopic && k <= LastTopicSlot; }
// A row of the topic list, where the pointer stands for the topic the row shows.
constexpr bool IsTopicRow(int k) { return k >= FirstTopicRow && k <= LastTopicRow; }
// The group (0 to 6) that a person slot belongs to.
constexpr int GroupOf(int person) {
    int g = 0;
    while (g < 6 && person > GroupLastSlots[g]) ++g;
    return g;
}
constexpr bool IsGroupHead(int person) { return person == GroupHeads[GroupOf(person)]; }

struct FamilyRecord {
    // -47..-1 descriptions, 0 the closing note, 1..47 persons, 48..60 categories,
    // 61..310 topics, 311 never in use. Each text is exactly 23 CP437 bytes.
    Table<std::string, -47, 311> EntryTable;
    // Marks -1 or 0 for persons 1..47 and categories 48..60; column 47 holds the view state.
    using MatchUpGrid = Grid<std::int16_t, 0, 47, 47, 60>;
    MatchUpGrid MatchGrid;
    // 0 no memo, > 0 a position in the family file, < 0 minus a position in the work file.
    Grid<std::int32_t, 1, 47, 61, 311> MemoPositionTable;
    Table<std::string, 0, 17> MemoLines;

    FamilyRecord() { EntryTable.Fill(std::string(EntryWidth, ' ')); }
};

// A text without its trailing spaces.
std::string_view TrimRight(std::string_view text);

// An entry is in use when its text is not blank.
inline bool InUse(const FamilyRecord& f, int k) { return !TrimRight(f.EntryTable[k]).empty(); }

struct ViewState {
    std::int16_t Pointer = 0;
    std::int16_t MatchUpIndex = 0;
    std::int16_t MemoIndex = 0;
    std::int16_t RememberedPerson = 0;
    std::int16_t RememberedCategory = 0;
    std::int16_t RememberedTopicRow = 0;
    std::int16_t LastCategory = 0;
    std::int16_t LastTopic = 0;
    std::int16_t Mode = 0;  // 0 Tree Mode, 1 Memo Mode, 2 Match-Up Mode
    std::int16_t TopicScroll = 0;
};

// The pointer's place is kept for its side: a person, a category, or a row of the topic list.
inline void RememberPointer(ViewState& v) {
    if (IsPerson(v.Pointer)) v.RememberedPerson = v.Pointer;
    else if (IsCategory(v.Pointer)) v.RememberedCategory = v.Pointer;
    else if (IsTopicRow(v.Pointer)) v.RememberedTopicRow = v.Pointer;
}
// A letter a to z in capitals; any other character as it is.
constexpr char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// A text with its letters a to z in capitals.
std::string UpperCase(std::string_view text);
// A text padded with spaces or cut to the 23 characters of an entry.
std::string EntryText(std::string_view text);
