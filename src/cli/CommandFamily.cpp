/*
 * Reads a family for a command and hands out its memos, each loaded through the program's one memo
 * buffer and copied to the caller's list.
 */
#include "cli/CommandFamily.h"

#include "cli/CommandRun.h"
#include "storage/LoadMemoLines.h"

bool CommandFamily::MemoLines(int person, int topic, std::vector<std::string>& lines) {
    P.MemoPosition = P.Family.MemoPositionTable(person, topic);
    // Cleared first, so that an earlier memo's failure is not taken for this one's.
    P.LastError = 0;
    LoadMemoLines(P);
    if (P.LastError != 0) {
        lines.clear();
        return false;
    }
    int last = 16;
    while (last >= 1 && P.Family.MemoLines[last].empty()) --last;
    // Assigned into the strings the list holds already, whose room a caller's next memo reuses.
    lines.resize(static_cast<std::size_t>(last));
    for (int k = 1; k <= last; ++k) lines[static_cast<std::size_t>(k - 1)].assign(P.Family.MemoLines[k]);
    return true;
}

std::string CommandProblem(const std::string& command, const std::string& path, const std::string& what) {
    return "mrvn " + command + ": " + path + ": " + what;
}

std::unique_ptr<CommandFamily> ReadFamilyForCommand(CommandRun& run, const std::string& command, const std::string& path) {
    auto f = std::make_unique<CommandFamily>();
    f->Path = path;
    if (const std::string why = f->Read(path); !why.empty()) {
        run.Err << CommandProblem(command, path, why) << '\n';
        run.Status = CommandRun::BadInput;
        return nullptr;
    }
    return f;
}
