#include "storage/OpenFamilyFile.h"

#include <string_view>

#include "platform/Files.h"
#include "shell/Program.h"
#include "storage/CreateWorkFile.h"
#include "storage/ReadFamilyFile.h"
#include "storage/RecordSections.h"

void OpenFamilyFile(Program& p) {
    // The file is read and judged before the work file is created, so that a file that is
    // refused leaves the work file (perhaps the only copy of an interrupted session's memos)
    // as it was.
    std::string_view bytes;
    const int file = ReadFamilyFile(p, bytes);
    if (file == 0) return;

    CreateWorkFile(p);
    if (p.LastError != 0) {
        p.Disk.Close(file);
        return;
    }
    p.FamilyFile = file;

    LoadSections(p, bytes);
}
