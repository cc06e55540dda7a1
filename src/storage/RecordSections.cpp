/*
 * Turns the family record into the three sections that begin a family file, judges such bytes, and
 * loads them back. Saving and loading must walk the cells, entries and positions in the same
 * order, since the bytes carry no markers between them. The highest topic n, kept in grid cell (8,
 * 47), fixes how long the second and third sections are. LoadSections checks nothing itself, so
 * UsableSections has to accept the bytes first.
 */
#include "storage/RecordSections.h"

#include <string>

#include "shell/Program.h"
#include "shell/ViewStateCells.h"
#include "storage/FamilyFileLayout.h"

namespace {

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::string GridSection(const FamilyRecord::MatchUpGrid& grid) {
    std::string out;
    out.reserve(static_cast<std::size_t>(layout::GridBytes));
    // Row by row, 48 rows of 14 cells at 2 bytes each: 1344 bytes.
    for (int r = 0; r <= 47; ++r)
        for (int j = 47; j <= 60; ++j) layout::PutInt16(out, grid(r, j));
    return out;
}

// Entries are joined without padding, so each must already be EntryWidth long: a shorter one would
// shift all that follow, as LoadSections finds entry k by its offset.
std::string EntrySection(const FamilyRecord& f, int n) {
    std::string out;
    out.reserve(static_cast<std::size_t>(EntryWidth * (n + 48)));
    for (int k = -47; k <= n; ++k) out += f.EntryTable[k];
    return out;
}

std::string PositionSection(const FamilyRecord& f, int n) {
    std::string out;
    // 47 persons at 4 bytes make 188 bytes for each topic from 61 on; with n = 63 that is 564.
    out.reserve(static_cast<std::size_t>(188 * (n - 60)));
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int t = FirstTopic; t <= n; ++t) layout::PutInt32(out, f.MemoPositionTable(person, t));
    return out;
}

std::string RecordSections(const Program& p) {
    // The view state goes into a copy of the grid: the record itself is left as it is.
    FamilyRecord::MatchUpGrid grid = p.Family.MatchGrid;
    StoreViewState(p.View, grid);
    // This must agree with cell (8, 47) of the stored grid, because a reader takes the section
    // lengths from there.
    const int n = p.View.LastTopic;
    return GridSection(grid) + EntrySection(p.Family, n) + PositionSection(p.Family, n);
}

bool UsableSections(std::string_view bytes, std::vector<FileFault>* faults) {
    using namespace layout;
    bool usable = true;
    // Notes a fault at `at`; false when the judgement stops there (no list to fill).
    const auto fault = [&](std::int64_t at, auto&& what) {
        usable = false;
        // `what` is called only when there is a list, so a plain yes-or-no judgement builds no
        // text.
        if (faults != nullptr) faults->push_back({at, what()});
        return faults != nullptr;
    };
    const auto text = [](int v) { return std::to_string(v); };
    const auto have = static_cast<std::int64_t>(bytes.size());
    // This comes first because the cells read below lie within the grid.
    if (have < GridBytes) {
        fault(have, [&] { return "the file ends after " + std::to_string(have) + " bytes, within its match-up grid (" + std::to_string(GridBytes) + " bytes)"; });
        return false;
    }
    const auto cell = [&](int r) { return static_cast<int>(GetInt16(bytes, CellOffset(r, 47))); };
    const auto at = [](int r) { return CellOffset(r, 47); };
    if (cell(47) != FileSignature) {
        fault(at(47), [&] { return "the signature is " + text(cell(47)) + ", not " + text(FileSignature) + ": this is no family file"; });
        return false;
    }
    const int n = cell(8);
    if (!Within(n, LowestLastTopic, HighestLastTopic)) {
        fault(at(8), [&] { return "the last topic in use is " + text(n) + ", not one of 61 to 310"; });
        return false;
    }
    // n has to be in range before it is used to work out where the sections end.
    if (have < MemosOffset(n)) {
        fault(have, [&] {
            return "the file ends after " + std::to_string(have) + " bytes, within its memo positions (" + std::to_string(MemosOffset(n)) +
                   " bytes for topics up to " + text(n) + ")";
        });
        return false;
    }

    // `topics` also bounds the scroll checked at the end: n = 70 gives 10, so a scroll of -10 to
    // 19 passes.
    const int pointer = cell(1), memoIndex = cell(3), mode = cell(12), topics = n - 60;
    // In this and the following checks `fault` returns false without a list, which ends the
    // judgement; with a list it returns true and the next check runs.
    if (!Within(mode, 0, 2) && !fault(at(12), [&] { return "the workspace mode is " + text(mode) + ", not 0, 1 or 2"; })) return false;
    // The pointer is on a person or on the other side that its mode has: the description line
    // in Tree Mode, the topic list in Memo Mode, the category list in Match-Up Mode.
    const bool otherSide = mode == 0 ? Within(pointer, -47, -1) : mode == 1 ? Within(pointer, 61, 69) : Within(pointer, 48, 60);
    // With a list, a bad mode gets this far and is judged as Match-Up Mode: mode 7 with pointer 65
    // notes two faults.
    if (!Within(pointer, 1, 47) && !otherSide &&
        !fault(at(1), [&] {
            return "the pointer is " + text(pointer) + ", neither a person (1 to 47) nor " +
                   (mode == 0 ? "a description (-47 to -1)" : mode == 1 ? "a row of the topic list (61 to 69)" : "a category (48 to 60)");
        }))
        return false;
    if (!Within(cell(2), 1, 60) && !fault(at(2), [&] { return "the match-up index is " + text(cell(2)) + ", not 1 to 60"; })) return false;
    if (!(Within(memoIndex, 1, 47) || Within(memoIndex, 61, HighestLastTopic)) &&
        !fault(at(3), [&] { return "the memo index is " + text(memoIndex) + ", neither a person (1 to 47) nor a topic (61 to 310)"; }))
        return false;
    const struct {
        int row, lo, hi;
        const char* what;
    } remembered[] = {{4, 1, 47, "the remembered person"}, {5, 48, 60, "the remembered category"}, {6, 61, 69, "the remembered topic row"}, {7, 48, 60, "the last category in use"}};
    for (const auto& r : remembered)
        if (!Within(cell(r.row), r.lo, r.hi) &&
            !fault(at(r.row), [&] { return std::string(r.what) + " is " + text(cell(r.row)) + ", not " + text(r.lo) + " to " + text(r.hi); }))
            return false;
    // The topic list brings its scroll back into range by one step each way.
    if (!Within(cell(14), -topics, 2 * topics - 1))
        fault(at(14), [&] { return "the topic list's scroll is " + text(cell(14)) + ", not " + text(-topics) + " to " + text(2 * topics - 1); });
    // False as soon as one fault was noted, so the answer is the same with or without a list.
    return usable;
}

// Entries and positions for topics above n are not touched and keep what they held.
void LoadSections(Program& p, std::string_view bytes) {
    using namespace layout;
    for (int r = 0; r <= 47; ++r)
        for (int j = 47; j <= 60; ++j) p.Family.MatchGrid(r, j) = GetInt16(bytes, CellOffset(r, j));
    // Read from the grid just loaded, so the grid has to come before the entries and positions.
    const int n = p.Family.MatchGrid(8, 47);
    for (int k = -47; k <= n; ++k)
        p.Family.EntryTable[k].assign(bytes, static_cast<std::size_t>(EntriesOffset() + 23 * (k + 47)), EntryWidth);
    // Each person's run is stored in one go from the first topic's cell, which relies on that
    // person's positions lying side by side in memory.
    for (int person = FirstPerson; person <= LastPerson; ++person)
        GetInt32Run(bytes, PositionsOffset(n) + 4 * (n - 60) * (person - 1), &p.Family.MemoPositionTable(person, FirstTopic), n - 60);
}
