#include "storage/AppendMemo.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"

std::string MemoBytes(const Table<std::string, 0, 17>& lines) {
    int r = 0;
    for (int k = 16; k >= 1 && r == 0; --k)
        if (!lines[k].empty()) r = k;
    std::string bytes;
    for (int k = 1; k <= r; ++k) {
        bytes += TrimRight(lines[k]);
        bytes += static_cast<char>(k < r ? 13 : 127);
    }
    return bytes;
}

void AppendMemo(Program& p) {
    ShowStatus(p, -6);
    p.LastError = 0;
    const std::int64_t length = p.Disk.Length(p.WorkFile);
    const std::int64_t q = length + 1;

    const std::string bytes = MemoBytes(p.Family.MemoLines);
    std::int32_t& position = p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic);
    if (bytes.empty()) {
        position = 0;
        return;
    }
    if (Failed(p, length >= 0)) return ReportFailure(p);

    // A position in the work file must fit the table's 32 bits, as one on a full disk would not.
    if (q > std::numeric_limits<std::int32_t>::max()) {
        FailedWith(p, 61);
        return;
    }
    // The pair points at the memo only once every byte of it, the closing 127 too, is in the
    // file; after a failed write it keeps the memo it had.
    const bool written = p.Disk.WriteBlock(p.WorkFile, q, bytes);
    const bool flushed = p.Disk.Flush(p.WorkFile);
    if (Failed(p, flushed && written)) return ReportFailure(p);
    position = static_cast<std::int32_t>(-q);
}
