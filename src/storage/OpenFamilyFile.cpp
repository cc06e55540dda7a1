#include "storage/OpenFamilyFile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/CloseAllFiles.h"
#include "storage/CreateWorkFile.h"
#include "storage/FamilyFileLayout.h"
#include "storage/RecordSections.h"
#include "storage/UsableFamilyFile.h"

void OpenFamilyFile(Program& p) {
    ShowStatus(p, -3);
    p.LastError = 0;
    const int file = p.Disk.OpenRead(p.FamilyFileName);
    if (p.LastError == 53) {
        ShowNotice(p, 53);
        return;
    }

    // The file is read and judged before the work file is created, so that a file that is
    // refused leaves the work file (perhaps the only copy of an interrupted session's memos)
    // as it was. Sections 1 to 3 are read where they lie in the file's buffer, which holds them
    // whole whatever the highest topic.
    static_assert(layout::MemosOffset(layout::HighestLastTopic) <= static_cast<std::int64_t>(Files::BufferSize));
    std::string_view bytes;
    std::int64_t length = -1;
    if (file != 0 && p.LastError == 0) length = p.Disk.Length(file);
    if (length >= 0 && p.LastError == 0)
        bytes = p.Disk.ReadView(file, 1).substr(0, static_cast<std::size_t>(std::min(length, layout::MemosOffset(layout::HighestLastTopic))));
    if (Failed(p, file != 0)) {
        p.Disk.Close(file);
        ShowNotice(p, 1);
        return;
    }
    if (!UsableFamilyFile(bytes, length)) {
        // The record keeps none of this file's data, and its signature cell says so.
        // A file that is not the program's is given up at once: nothing stays open on it.
        p.Family.MatchGrid(47, 47) = 0;
        p.Disk.Close(file);
        ShowNotice(p, 302);
        return;
    }

    CreateWorkFile(p);
    if (p.LastError != 0) {
        p.Disk.Close(file);
        return;
    }
    p.FamilyFile = file;

    LoadSections(p, bytes);
}
