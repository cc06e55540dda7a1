#include "storage/CreateNewFamily.h"

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "storage/CreateWorkFile.h"

void CreateNewFamily(Program& p, const std::string& name, const std::string& sexText, const std::string& birthDate) {
    CreateWorkFile(p);
    if (p.LastError != 0) return;
    const std::string date(TrimRight(birthDate));
    if (!date.empty()) {
        // The pair points at the memo only once every byte of it is in the work file.
        p.LastError = 0;
        if (Failed(p, p.Disk.WriteBlock(p.WorkFile, 1, date + '\x7f') && p.Disk.Flush(p.WorkFile))) {
            // The family is not created: a work file made for it goes again (the lock held to
            // the end; nothing but part of the date can be in it, and no write is tried again).
            const std::int16_t error = p.LastError;
            if (p.Disk.WasCreated(p.WorkFile)) {
                p.Disk.RemoveName(p.WorkFile);
                p.Disk.Close(p.WorkFile);
                p.WorkFile = 0;
            }
            p.LastError = error;
            return ReportFailure(p);
        }
        p.Family.MemoPositionTable(1, 61) = -1;
    }
    for (int k = -47; k <= -2; ++k) StoreEntry(p, k, "Family member");
    StoreEntry(p, 1, name);
    StoreEntry(p, -1, "Subject");
    for (int k : {10, 19}) {
        StoreEntry(p, k, "Name of Parent");
        StoreEntry(p, -k, "Parent");
    }
    for (int k : {28, 33, 38, 43}) {
        StoreEntry(p, k, "Name of Grandparent");
        StoreEntry(p, -k, "Grandparent");
    }
    const std::string sex(TrimRight(sexText));
    if (!sex.empty()) {
        p.Family.MatchGrid(1, 48) = -1;
        StoreEntry(p, 48, sex);
    } else {
        StoreEntry(p, 48, "[ revise this text ]");
    }
    StoreEntry(p, 61, "Birth Date");
    const int start[] = {1, 48, 61, 1, 48, 61, 48, 61};
    for (int row = 1; row <= 8; ++row) p.Family.MatchGrid(row, 47) = static_cast<std::int16_t>(start[row - 1]);
    p.Family.MatchGrid(12, 47) = 0;
    p.Family.MatchGrid(14, 47) = 0;
    p.Family.MatchGrid(47, 47) = FileSignature;
}
