#include "cli/ReadFamilyForCommand.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/CommandRun.h"
#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "storage/CloseAllFiles.h"
#include "storage/LoadMemoLines.h"
#include "storage/OpenFamilyFile.h"

namespace {

// What a DOS error number of the reader means for the user of a command.
std::string FailureText(int error) {
    switch (error) {
        case 53: return "no such file";
        case 76: return "no such folder on the way to it";
        case 70: return "permission denied";
        case 75: return "not a plain file";
        case 57: return "the disk could not be read";
        default: return "cannot be read (error " + std::to_string(error) + ")";
    }
}

// The last part of a host path in code page 437, as the program's file names take it; empty
// when it has a character that the code page lacks, or one that a file name of the program
// would read as a separator or a drive.
std::string LeafName(const std::string& leaf) {
    const std::string cp = cp437::FromUtf8(leaf);
    if (cp437::ToUtf8(cp) != leaf) return "";
    if (cp.find('\\') != std::string::npos || (cp.size() >= 2 && cp[1] == ':')) return "";
    return cp;
}

// A new folder that only its owner may use, under TMPDIR or /tmp; empty when none can be made.
std::string PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    for (const std::string& base : {std::string(tmp != nullptr ? tmp : ""), std::string("/tmp")}) {
        if (base.empty()) continue;
        std::string pattern = base + "/mrvn-command-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) return pattern;
    }
    return "";
}

}  // namespace

std::string CommandProblem(const std::string& command, const std::string& path, const std::string& what) {
    return "mrvn " + command + ": " + path + ": " + what;
}

CommandFamily::CommandFamily() {
    // Failures are recorded, never asked about; a notice that the reader shows is passed.
    Disk.SetTrap([this](int error) {
        P.LastError = static_cast<std::int16_t>(error);
        return TrapAnswer::Resume;
    });
    Con.SetResponder([](const TextScreen&) { return KeyEnter; });
}

CommandFamily::~CommandFamily() {
    CloseAllFiles(P);
    if (!WorkFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(WorkFolder, ec);
    }
}

bool CommandFamily::MemoLines(int person, int topic, std::vector<std::string>& lines) {
    P.MemoPosition = P.Family.MemoPositionTable(person, topic);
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

std::unique_ptr<CommandFamily> ReadFamilyForCommand(CommandRun& run, const std::string& command, const std::string& path) {
    const auto refuse = [&](const std::string& what) {
        run.Err << CommandProblem(command, path, what) << '\n';
        run.Status = CommandRun::BadInput;
        return nullptr;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return refuse("a folder, not a family file");
    const std::filesystem::path host(path);
    if (host.filename().empty()) return refuse("names a folder, not a family file");
    const std::string leaf = LeafName(host.filename().string());
    if (leaf.empty()) return refuse("the program cannot read a file of this name (a character that code page 437 lacks, a \\ or a drive)");

    auto f = std::make_unique<CommandFamily>();
    f->WorkFolder = PrivateFolder();
    if (f->WorkFolder.empty()) return refuse("no private folder for the reader's work file can be made under TMPDIR or /tmp");
    f->Disk.SetDriveRoot(f->WorkFolder);
    f->Disk.SetBaseDir(host.has_parent_path() ? host.parent_path().string() : ".");
    Program& p = f->P;
    p.FamilyFileName = leaf;
    p.WorkFileName = "\\(DELETE!.ME)";

    OpenFamilyFile(p);
    if (p.FamilyFile == 0) {
        if (p.LastError != 0) return refuse(FailureText(p.LastError));
        return refuse("not a family file that this program can use");
    }
    return f;
}
