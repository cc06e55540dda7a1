#include "storage/FamilyFileWarnings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "shell/Program.h"
#include "storage/FamilyFileLayout.h"

namespace {

struct Memo {
    std::int64_t at;  // its position: the offset of its first byte, plus 1
    int person, topic;
};

std::string Pair(const Memo& m) { return "the memo of person " + std::to_string(m.person) + " and topic " + std::to_string(m.topic); }

void MarkWarnings(const Program& p, std::vector<FileFault>& out) {
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int c = FirstCategory; c <= LastCategorySlot; ++c)
            if (const int v = p.Family.MatchGrid(person, c); v != 0 && v != -1)
                out.push_back({layout::CellOffset(person, c), "the mark of person " + std::to_string(person) + " in category " +
                                                                  std::to_string(c) + " is " + std::to_string(v) + ", neither 0 nor -1"});
}

// The view values the workspace keeps within the categories and topics in use; the reader
// takes wider ranges (and brings them back), which only a damaged file has.
void ViewWarnings(const Program& p, std::vector<FileFault>& out) {
    const ViewState& v = p.View;
    const auto warn = [&](int row, const std::string& what) { out.push_back({layout::CellOffset(row, 47), what}); };
    const std::string lastCategory = ", beyond the last category in use (" + std::to_string(v.LastCategory) + ")";
    const std::string lastTopic = ", beyond the last topic in use (" + std::to_string(v.LastTopic) + ")";
    if (IsCategory(v.Pointer) && v.Pointer > v.LastCategory) warn(1, "the pointer is on category " + std::to_string(v.Pointer) + lastCategory);
    if (IsTopicRow(v.Pointer) && v.Pointer > v.LastTopic) warn(1, "the pointer is on topic row " + std::to_string(v.Pointer) + lastTopic);
    if (IsCategory(v.MatchUpIndex) && v.MatchUpIndex > v.LastCategory)
        warn(2, "the match-up index is category " + std::to_string(v.MatchUpIndex) + lastCategory);
    if (IsTopic(v.MemoIndex) && v.MemoIndex > v.LastTopic) warn(3, "the memo index is topic " + std::to_string(v.MemoIndex) + lastTopic);
    const int topics = v.LastTopic - 60;
    if (v.TopicScroll < 0 || v.TopicScroll >= topics)
        warn(14, "the topic list's scroll is " + std::to_string(v.TopicScroll) + ", not 0 to " + std::to_string(topics - 1));
}

// Where the memo at `from` ends: the position of its byte 127, or -1 when the file ends first;
// `lines` counts its lines. One pass over its bytes, where they lie in the file's buffer.
std::int64_t MemoEnd(Program& p, std::int64_t from, int& lines) {
    std::int64_t crs = 0;
    for (std::int64_t at = from;;) {
        const std::string_view view = p.Disk.ReadView(p.FamilyFile, at);
        if (view.empty()) {
            lines = static_cast<int>(std::min<std::int64_t>(crs + 1, 1 << 30));
            return -1;
        }
        const std::size_t end = view.find('\x7f');
        const std::string_view text = view.substr(0, end);
        // Line by line (memchr), as a memo has few lines and long ones.
        for (const char *at = text.data(), *stop = at + text.size(); (at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(stop - at)))) != nullptr; ++at)
            ++crs;
        if (end != std::string_view::npos) {
            lines = static_cast<int>(std::min<std::int64_t>(crs + 1, 1 << 30));
            return at + static_cast<std::int64_t>(end);
        }
        at += static_cast<std::int64_t>(view.size());
    }
}

void MemoWarnings(Program& p, std::int64_t length, FamilyFileFindings& out) {
    const int n = p.View.LastTopic;
    std::vector<Memo> memos;
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int t = FirstTopic; t <= n; ++t)
            if (const std::int32_t v = p.Family.MemoPositionTable(person, t); v != 0) memos.push_back({v, person, t});

    // The writer puts the memos in person and topic order, each after the one before.
    std::vector<FileFault> order;
    for (std::size_t i = 1; i < memos.size(); ++i)
        if (memos[i].at < memos[i - 1].at)
            order.push_back({layout::PositionsOffset(n) + 4 * ((n - 60) * (memos[i].person - 1) + (memos[i].topic - FirstTopic)),
                             Pair(memos[i]) + " is at " + std::to_string(memos[i].at) + ", before " + Pair(memos[i - 1]) + " at " +
                                 std::to_string(memos[i - 1].at) + ", which comes before it"});

    // Then the memo texts from the first byte on, in the order of their positions: each one
    // where the one before ended, up to the end of the file.
    std::stable_sort(memos.begin(), memos.end(), [](const Memo& a, const Memo& b) { return a.at < b.at; });
    std::vector<FileFault>& w = out.Warnings;
    w.insert(w.end(), order.begin(), order.end());
    std::int64_t next = layout::MemosOffset(n) + 1;  // the first position that no memo holds yet
    const Memo* holder = nullptr;                     // the memo that holds the bytes up to `next`
    const auto unheld = [&](std::int64_t from, std::int64_t to) {
        w.push_back({from - 1, "the " + std::to_string(to - from + 1) + " bytes at positions " + std::to_string(from) + " to " +
                                   std::to_string(to) + " belong to no memo"});
    };
    for (const Memo& m : memos) {
        if (m.at < next) {
            w.push_back({m.at - 1, Pair(m) + " at " + std::to_string(m.at) + " shares its bytes with " + Pair(*holder) + " at " +
                                       std::to_string(holder->at)});
            continue;
        }
        if (m.at > next) unheld(next, m.at - 1);
        int lines = 0;
        const std::int64_t end = MemoEnd(p, m.at, lines);
        if (p.LastError != 0) return out.Errors.push_back({m.at - 1, Pair(m) + " at " + std::to_string(m.at) + " could not be read"});
        if (end < 0) w.push_back({m.at - 1, Pair(m) + " at " + std::to_string(m.at) + " runs to the end of the file without its closing byte 127"});
        if (lines > 16)
            w.push_back({m.at - 1, Pair(m) + " at " + std::to_string(m.at) + " has " + std::to_string(lines) + " lines; the memo window shows 16"});
        holder = &m;
        next = end < 0 ? length + 1 : end + 1;
    }
    if (next <= length) unheld(next, length);
}

}  // namespace

FamilyFileFindings FamilyFileWarnings(Program& p, std::int64_t length) {
    FamilyFileFindings found;
    MarkWarnings(p, found.Warnings);
    ViewWarnings(p, found.Warnings);
    p.LastError = 0;
    MemoWarnings(p, length, found);
    found.ReadError = p.LastError;
    std::stable_sort(found.Warnings.begin(), found.Warnings.end(), [](const FileFault& a, const FileFault& b) { return a.Offset < b.Offset; });
    return found;
}
