/*
 * Copies the view state to and from its grid cells. One table pairs each field with its row and
 * serves both directions, so saving and loading cannot drift apart.
 */
#include "shell/ViewStateCells.h"

#include <cstdint>
#include <utility>

#include "shell/Program.h"

namespace {

template <class F>
void ForEachStoredField(ViewState& v, F&& f) {
    const std::pair<int, std::int16_t*> cells[] = {
        {1, &v.Pointer},          {2, &v.MatchUpIndex},       {3, &v.MemoIndex},
        {4, &v.RememberedPerson}, {5, &v.RememberedCategory}, {6, &v.RememberedTopicRow},
        {7, &v.LastCategory},     {8, &v.LastTopic},          {12, &v.Mode},
        {14, &v.TopicScroll},
    };
    for (const auto& [row, field] : cells) f(row, *field);
}

}  // namespace

void StoreViewState(Program& p) { StoreViewState(p.View, p.Family.MatchGrid); }

void StoreViewState(const ViewState& view, FamilyRecord::MatchUpGrid& into) {
    // The helper needs fields it could write to, so it works on a copy of the const view.
    ViewState v = view;
    ForEachStoredField(v, [&](int row, std::int16_t& field) { into(row, 47) = field; });
}

// RunProgram calls this after the menu, once the grid holds the chosen family.
void LoadViewState(Program& p) {
    ForEachStoredField(p.View, [&](int row, std::int16_t& field) { field = p.Family.MatchGrid(row, 47); });
}
