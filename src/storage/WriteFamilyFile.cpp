#include "storage/WriteFamilyFile.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "storage/FamilyFileLayout.h"
#include "storage/RecordSections.h"

namespace {

// Copies the memo at `from` of `source` to `to` of the new file, up to and including its byte
// 127; `to` moves past what was written. A memo that its file ends before its 127 (a damaged
// file) gets one, so that the new file is well formed.
bool CopyMemo(Program& p, int source, std::int64_t from, int file, std::int64_t& to) {
    for (;;) {
        // The bytes where they lie in the source's buffer, without a copy of our own.
        const std::string_view chunk = p.Disk.ReadView(source, from);
        if (p.LastError != 0) return false;
        if (chunk.empty()) return !Failed(p, p.Disk.WriteByte(file, to++, 127));
        const std::size_t end = chunk.find('\x7f');
        const std::size_t n = end != std::string_view::npos ? end + 1 : chunk.size();
        if (Failed(p, p.Disk.WriteBlock(file, to, chunk.substr(0, n)))) return false;
        to += static_cast<std::int64_t>(n);
        from += static_cast<std::int64_t>(n);
        if (end != std::string_view::npos) return true;
    }
}

}  // namespace

bool WriteFamilyFile(Program& p, int file, FamilyWriteProgress& progress) {
    const int n = p.View.LastTopic;

    // 1: the grid, row by row.
    if (Failed(p, p.Disk.WriteBlock(file, 1, GridSection(p.Family.MatchGrid)))) return false;

    // 2: the entries -47 to N.
    std::int64_t next = layout::EntriesOffset() + 1;
    for (int k = -47; k <= n; ++k) {
        if (k > 0) progress.Entry(k);
        if (Failed(p, p.Disk.WriteBlock(file, next, p.Family.EntryTable[k]))) return false;
        next += EntryWidth;
    }
    progress.EntriesDone();

    // 3 and 4: where section 3 begins, and a placeholder of its size.
    const std::int64_t positionsAt = next;
    const std::string placeholder = PositionSection(p.Family, n);
    if (Failed(p, p.Disk.WriteBlock(file, positionsAt, placeholder))) return false;
    next += static_cast<std::int64_t>(placeholder.size());
    progress.PositionsReserved();

    // 6: every memo, person by person, topic by topic.
    for (int person = FirstPerson; person <= LastPerson; ++person) {
        for (int t = FirstTopic; t <= n; ++t) {
            progress.Pair(person, t);
            std::int32_t& v = p.Family.MemoPositionTable(person, t);
            if (v == 0) continue;
            const std::int64_t q = next;
            if (q > std::numeric_limits<std::int32_t>::max()) {
                // Beyond what a position of the file can hold: the file is as full as it gets.
                FailedWith(p, 61);
                return false;
            }
            const bool inWorkFile = v < 0;
            const std::int64_t from = inWorkFile ? -static_cast<std::int64_t>(v) : v;
            if (!CopyMemo(p, inWorkFile ? p.WorkFile : p.FamilyFile, from, file, next)) return false;
            v = static_cast<std::int32_t>(q);
        }
        progress.PersonDone();
    }
    progress.Done();

    // 8: section 3 again, with the positions in this file.
    return !Failed(p, p.Disk.WriteBlock(file, positionsAt, PositionSection(p.Family, n)));
}
