#include "cli/ReadFamilyForCommand.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/Cp437.h"
#include "platform/DosName.h"
#include "shell/ViewStateCells.h"
#include "storage/FamilyFileLayout.h"
#include "storage/RecordSections.h"
#include "storage/UsableFamilyFile.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FamilyForCommand::FamilyForCommand() {
    files.SetTrap([this](int error) {
        if (Failure == 0) Failure = error;
        return TrapAnswer::Resume;
    });
}

std::string FileFailure(const std::string& path, int dosError) {
    switch (dosError) {
        case 53:
        case 76: return path + ": no such file";
        case 70: return path + ": permission denied";
        case 71: return path + ": the drive is not ready";
        case 57: return path + ": a read error";
        case 75: return path + ": not a plain file that can be read";
        default: return path + ": cannot be read (error " + std::to_string(dosError) + ")";
    }
}

bool ReadFamilyForCommand(FamilyForCommand& f, const std::string& path, CommandRun& run) {
    Program& p = f.p;
    f.Path = path;
    const std::size_t slash = path.rfind('/');
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    // The program's files have names in code page 437 that stand for one host name each: the
    // leaf must come back from that form as it is, and be taken as one plain name.
    const std::string name = cp437::FromUtf8(leaf);
    const DosName parts = SplitDosName(name);
    if (leaf.empty() || cp437::ToUtf8(name) != leaf || parts.FromRoot || parts.Up != 0 || !parts.Dirs.empty() ||
        parts.Leaf != leaf) {
        run.Err << path << ": not a name the program can open (a family file's name is a plain name in code page 437)\n";
        return false;
    }
    f.files.SetBaseDir(FolderOf(path));
    p.FamilyFileName = name;

    const int file = p.Disk.OpenRead(name);
    const std::int64_t length = file != 0 ? p.Disk.Length(file) : -1;
    std::string_view bytes;
    if (length >= 0)
        bytes = p.Disk.ReadView(file, 1).substr(0, static_cast<std::size_t>(std::min(length, layout::MemosOffset(layout::HighestLastTopic))));
    if (file == 0 || length < 0 || f.Failure != 0) {
        p.Disk.Close(file);
        run.Err << FileFailure(path, f.Failure != 0 ? f.Failure : 57) << "\n";
        return false;
    }
    if (!UsableFamilyFile(bytes, length)) {
        p.Disk.Close(file);
        run.Err << path << ": not a family file that the program can use\n";
        return false;
    }
    LoadSections(p, bytes);
    LoadViewState(p);
    p.FamilyFile = file;
    return true;
}
