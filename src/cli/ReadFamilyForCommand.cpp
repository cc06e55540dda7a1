#include "cli/ReadFamilyForCommand.h"

bool ReadFamilyForCommand(FamilyForCommand& f, const std::string& path, CommandRun& run) {
    f.Path = path;
    const std::string why = f.Read(path);
    if (why.empty()) return true;
    run.Err << path << ": " << why << "\n";
    return false;
}

std::string FileFailure(const std::string& path, int dosError) { return path + ": " + DosErrorText(dosError); }
