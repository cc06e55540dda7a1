/*
 * Chains the steps so that the rename is reached only with a temporary file that was filled,
 * synced and closed.
 */
#include "storage/ReplaceFile.h"

#include "platform/Files.h"
#include "shell/Program.h"

bool ReplaceFile(Program& p, const std::string& temp, const std::string& name, FileAccess access,
                 const std::function<bool(int handle)>& fill) {
    const int file = access == FileAccess::OwnerOnly ? p.Disk.CreatePrivate(temp) : p.Disk.CreateEmpty(temp);
    bool ok = file != 0 && fill(file) && p.Disk.Sync(file);
    // Close stands first so that && cannot skip it after a failure.
    ok = p.Disk.Close(file) && ok;
    ok = ok && p.Disk.Rename(temp, name) && p.Disk.SyncDirectoryOf(name);
    if (!ok && p.Disk.Exists(temp)) p.Disk.Remove(temp);
    return ok;
}
