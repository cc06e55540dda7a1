/*
 * Checks a typed name and completes it. For an accepted family name it also derives the three file
 * names that the program then works with.
 */
#include "storage/MakeFileName.h"

#include "shell/Program.h"
#include "storage/FileNameCharacter.h"
#include "storage/IsDeviceName.h"

std::string CompleteFileName(std::string_view name, int kind) {
    if (name.empty()) return "";
    const std::string extension = kind == 1 ? ".MRV" : ".TXT";
    const std::string upper = UpperCase(name);

    std::string base;
    if (upper.find('.') != std::string::npos) {
        // A typed extension must be the one for this kind: for kind 1, SMITH.MRV gives the base
        // SMITH, while SMITH.TXT is refused.
        if (upper.size() < 4 || upper.substr(upper.size() - 4) != extension) return "";
        base = upper.substr(0, upper.size() - 4);
    } else {
        if (upper.size() > 8) return "";
        base = upper;
    }

    if (IsDeviceName(base)) return "";
    for (char c : base)
        if (!IsFileNameCharacter(c)) return "";
    return base + extension;
}

std::string MakeFileName(Program& p, std::string_view name, int kind) {
    std::string made = CompleteFileName(name, kind);
    if (kind == 1 && !made.empty()) {
        // An accepted name ends in a four-character extension, so this cannot underflow. A refused
        // name leaves the three file names as they were.
        const std::string base = made.substr(0, made.size() - 4);
        p.FamilyFileName = p.PathPrefix + base + ".MRV";
        p.WorkFileName = p.PathPrefix + "(DELETE!.ME)";
        p.BackupFileName = p.PathPrefix + base + ".BAK";
    }
    return made;
}
