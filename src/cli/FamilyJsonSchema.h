// What the JSON of a family holds, for the dump and the load (the manual page gives the whole
// schema): its format name and version, the names of the view state's fields, and which cells
// of the match-up grid hold marks, the view state, the signature, or nothing the program uses.
#pragma once

#include <cstdint>

#include "shell/FamilyRecord.h"

namespace family_json {

inline constexpr const char* Format = "mrvn family";
inline constexpr int Version = 1;

struct ViewField {
    const char* Name;
    std::int16_t ViewState::*Field;
};
inline constexpr ViewField ViewFields[] = {
    {"pointer", &ViewState::Pointer},
    {"match_up_index", &ViewState::MatchUpIndex},
    {"memo_index", &ViewState::MemoIndex},
    {"remembered_person", &ViewState::RememberedPerson},
    {"remembered_category", &ViewState::RememberedCategory},
    {"remembered_topic_row", &ViewState::RememberedTopicRow},
    {"last_category", &ViewState::LastCategory},
    {"last_topic", &ViewState::LastTopic},
    {"mode", &ViewState::Mode},
    {"topic_scroll", &ViewState::TopicScroll},
};

// A mark: a person's row, a category's column.
constexpr bool IsMarkCell(int row, int column) { return IsPerson(row) && IsCategory(column); }
// A cell of column 47 where a save stores the view state (ViewStateCells.h).
bool IsViewCell(int row, int column);
// The cell that holds the family file's signature.
constexpr bool IsSignatureCell(int row, int column) { return row == 47 && column == 47; }
// A cell that holds none of those: only a damaged file has anything but 0 there, and a save keeps it.
inline bool IsSpareCell(int row, int column) {
    return !IsMarkCell(row, column) && !IsViewCell(row, column) && !IsSignatureCell(row, column);
}

}  // namespace family_json
