#include "cli/FamilyForCommand.h"

#include "platform/Cp437.h"
#include "platform/DosName.h"
#include "platform/HostPath.h"
#include "shell/ViewStateCells.h"
#include "storage/ReadFamilyFile.h"

FamilyForCommand::FamilyForCommand() {
    Disk.SetTrap([this](int error) {
        P.LastError = static_cast<std::int16_t>(error);
        return TrapAnswer::Resume;
    });
}

std::string FamilyForCommand::Read(const std::string& path, std::vector<FileFault>* faults) {
    const std::string leaf = LeafOf(path);
    if (leaf.empty() || leaf == "." || leaf == "..") return "a folder, not a family file";
    // The file layer takes names in code page 437 and finds them on the host part by part; the
    // leaf must come back from that as it is, alone.
    const std::string name = cp437::FromUtf8(leaf);
    const DosName parts = SplitDosName(name);
    if (parts.FromRoot || parts.Up != 0 || !parts.Dirs.empty() || parts.Leaf != leaf)
        return "a name that the program's files cannot stand for";
    Disk.SetBaseDir(FolderOf(path));
    P.PathPrefix.clear();
    P.FamilyFileName = name;

    // A refusal shows its notice, which waits for a key.
    Con.Push("\r");
    std::string_view bytes;
    const int file = ReadFamilyFile(P, bytes, faults);
    if (file == 0) return P.LastError != 0 ? DosErrorText(P.LastError) : "not a family file that the program can use";
    Length = P.Disk.Length(file);
    P.FamilyFile = file;
    LoadSections(P, bytes);
    LoadViewState(P);
    return "";
}

std::string DosErrorText(int error) {
    switch (error) {
        case 53: return "no such file";
        case 76: return "no such folder on the way to it";
        case 75: return "not a plain file that can be read";
        case 70: return "no permission to read it";
        case 64: return "a name the host does not take";
        case 67: return "too many files open";
        case 71: return "the drive is not ready";
        case 57: return "a device error while reading it";
        default: return "error " + std::to_string(error) + " while reading it";
    }
}
