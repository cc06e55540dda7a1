#include "storage/OpenFamilyFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Files.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/CreateWorkFile.h"
#include "storage/FamilyFileLayout.h"

namespace {

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whether the bytes read from the start of a file of `length` bytes are a family file this program can work on: section 1 complete with
// the signature, a highest topic in 61..310, sections 2 and 3 complete, every memo position in
// section 4 of this file, and a view state that the workspace can use.
bool Usable(const std::string& bytes, std::int64_t length) {
    using namespace layout;
    const auto have = static_cast<std::int64_t>(bytes.size());
    if (have < GridBytes) return false;
    const auto cell = [&](int r) { return static_cast<int>(GetInt16(bytes, CellOffset(r, 47))); };
    if (cell(47) != FileSignature) return false;
    const int n = cell(8);
    if (!Within(n, LowestLastTopic, HighestLastTopic)) return false;
    if (have < MemosOffset(n)) return false;

    const int pointer = cell(1), memoIndex = cell(3), mode = cell(12), topics = n - 60;
    if (!Within(mode, 0, 2)) return false;
    // The pointer is on a person or on the other side that its mode has: the description line
    // in Tree Mode, the topic list in Memo Mode, the category list in Match-Up Mode.
    const bool otherSide = mode == 0 ? Within(pointer, -47, -1) : mode == 1 ? Within(pointer, 61, 69) : Within(pointer, 48, 60);
    if (!Within(pointer, 1, 47) && !otherSide) return false;
    if (!Within(cell(2), 1, 60)) return false;
    if (!(Within(memoIndex, 1, 47) || Within(memoIndex, 61, HighestLastTopic))) return false;
    if (!Within(cell(4), 1, 47) || !Within(cell(5), 48, 60) || !Within(cell(6), 61, 69)) return false;
    if (!Within(cell(7), 48, 60)) return false;
    // The topic list brings its scroll back into range by one step each way.
    if (!Within(cell(14), -topics, 2 * topics - 1)) return false;

    for (std::int64_t at = PositionsOffset(n); at < MemosOffset(n); at += 4) {
        const std::int32_t v = GetInt32(bytes, at);
        if (v != 0 && (v <= MemosOffset(n) || v > length)) return false;
    }
    return true;
}

}  // namespace

void OpenFamilyFile(Program& p) {
    ShowStatus(p, -3);
    p.LastError = 0;
    if (const int h = p.Disk.OpenRead(p.FamilyFileName); h != 0) p.Disk.Close(h);
    if (p.LastError == 53) {
        ShowNotice(p, 53);
        return;
    }
    if (p.LastError > 0) {
        ShowNotice(p, 1);
        return;
    }

    // The file is read and judged before the work file is created, so that a file that is
    // refused leaves the work file (perhaps the only copy of an interrupted session's memos)
    // as it was.
    const int file = p.Disk.OpenRead(p.FamilyFileName);
    std::string bytes;
    std::int64_t length = -1;
    if (file != 0 && p.LastError == 0) length = p.Disk.Length(file);
    if (length >= 0 && p.LastError == 0) {
        bytes.resize(static_cast<std::size_t>(std::min(length, layout::MemosOffset(layout::HighestLastTopic))));
        bytes.resize(p.Disk.ReadBlock(file, 1, bytes));
    }
    if (file == 0 || p.LastError != 0) {
        p.Disk.Close(file);
        if (p.LastError == 0) p.LastError = 57;
        ShowNotice(p, 1);
        return;
    }
    if (!Usable(bytes, length)) {
        // The record keeps none of this file's data, and its signature cell says so.
        p.Family.MatchGrid(47, 47) = 0;
        ShowNotice(p, 302);  // which closes every open file
        p.Disk.Close(file);
        p.FamilyFile = 0;
        p.WorkFile = 0;
        return;
    }

    CreateWorkFile(p);
    if (p.LastError != 0) {
        p.Disk.Close(file);
        return;
    }
    p.FamilyFile = file;

    using namespace layout;
    for (int r = 0; r <= 47; ++r)
        for (int j = 47; j <= 60; ++j) p.Family.MatchGrid(r, j) = GetInt16(bytes, CellOffset(r, j));
    const int n = p.Family.MatchGrid(8, 47);
    for (int k = -47; k <= n; ++k)
        p.Family.EntryTable[k] = bytes.substr(static_cast<std::size_t>(EntriesOffset() + 23 * (k + 47)), EntryWidth);
    std::int64_t at = PositionsOffset(n);
    for (int person = 1; person <= 47; ++person)
        for (int t = FirstTopic; t <= n; ++t, at += 4) p.Family.MemoPositionTable(person, t) = GetInt32(bytes, at);
}
