#include "export/MemoExport.h"

#include "export/MemoBlock.h"
#include "export/PrintCancelPoll.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "storage/LoadMemoLines.h"

namespace {

// Writes the memo of one pair, if it has one; false once the export has stopped.
bool ExportPair(Program& p, int person, int topic, bool poll) {
    p.MemoPerson = static_cast<std::int16_t>(person);
    p.MemoTopic = static_cast<std::int16_t>(topic);
    p.MemoPosition = p.Family.MemoPositionTable(person, topic);
    if (p.MemoPosition != 0) {
        p.LastError = 0;
        LoadMemoLines(p);
        if (p.LastError != 0) {
            // A memo that cannot be read is not left out unseen: the output ends here, told by
            // its own notice (a full disk has had one from the trap).
            ReportFailure(p);
            p.Export.ExportStopped = true;
            return false;
        }
        if (poll) PrintCancelPoll(p);
        if (!p.Export.ExportStopped) MemoBlock(p);
    }
    return !p.Export.ExportStopped;
}

void Walk(Program& p, int code) {
    const int lastTopic = p.View.LastTopic;
    const int index = p.View.MemoIndex;
    if (code == 7) {
        ExportPair(p, p.MemoPerson, p.MemoTopic, false);
    } else if (code == 8 && IsPerson(index)) {
        for (int t = FirstTopic; t <= lastTopic; ++t)
            if (!ExportPair(p, index, t, true)) return;
    } else if (code == 8 && IsTopic(index)) {
        for (int k = FirstPerson; k <= LastPerson; ++k)
            if (!ExportPair(p, k, index, true)) return;
    } else if (code == 9) {
        for (int k = FirstPerson; k <= LastPerson; ++k)
            for (int t = FirstTopic; t <= lastTopic; ++t)
                if (!ExportPair(p, k, t, true)) return;
    } else if (code == 10) {
        for (int t = FirstTopic; t <= lastTopic; ++t)
            for (int k = FirstPerson; k <= LastPerson; ++k)
                if (!ExportPair(p, k, t, true)) return;
    }
}

}  // namespace

void MemoExport(Program& p, int code) {
    const auto person = p.MemoPerson;
    const auto topic = p.MemoTopic;
    const auto position = p.MemoPosition;
    Walk(p, code);
    p.MemoPerson = person;
    p.MemoTopic = topic;
    p.MemoPosition = position;
}
