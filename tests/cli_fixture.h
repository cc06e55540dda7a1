// Commands of the command line run in-process: a CLI11 app with the command under test added,
// an argv parsed, and what it wrote to standard output and standard error, with its status. A
// command line that CLI11 itself refuses ends with status 2, as the program's does. And the
// screen's export to a text file, driven through the export menu's keys, to compare with.
#pragma once

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "cli/CommandRun.h"
#include "export/ExportMenu.h"
#include "storage/OpenFamilyFile.h"
#include "storage_fixture.h"

struct CommandResult {
    int Status = -1;
    std::string Out, Err;
};

using AddCommand = void (*)(CLI::App&, CommandRun&);

// Runs `args` (without the program's name) with the commands `add`; the standard output goes
// to `out` when one is given (a test of a stream that fails), otherwise into Out.
inline CommandResult RunCommand(std::initializer_list<AddCommand> add, const std::vector<std::string>& args,
                                std::ostream* out = nullptr) {
    std::ostringstream captured, err;
    CommandRun run{out != nullptr ? *out : captured, err};
    CLI::App app{"mrvn"};
    app.allow_windows_style_options(false);  // as the program's own: a path may begin with /
    for (AddCommand a : add) a(app, run);
    std::vector<const char*> argv{"mrvn"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        err << e.what() << "\n";
        run.Status = CommandRun::BadCommandLine;
    }
    return {run.Status, captured.str(), err.str()};
}

inline std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample family of this build tree copied into `dir` as SAMPLE.MRV; its host path.
inline std::string CopySample(const TempDir& dir) {
    std::filesystem::copy_file(MRVN_SAMPLE_FILE, dir.Host("SAMPLE.MRV"));
    return dir.Host("SAMPLE.MRV");
}

// The screen's export of the output on menu row `row` to the new text file OUT.TXT of the
// folder `hostDir` (the base directory of p's files): ENTER on the menu, the name, ENTER, a key
// for "[done]", ESC. The bytes of the file, which is removed again.
inline std::string ScreenExport(Program& p, HeadlessConsole& con, const std::string& hostDir, int row) {
    p.Export.ExportPointerRow = static_cast<std::int16_t>(row);
    p.Export.ExportChoiceRow = static_cast<std::int16_t>(row);
    p.Export.ExportDestinationRow = 19;
    for (const std::string& key : {KeyEnter, std::string("O"), std::string("U"), std::string("T"), KeyEnter, std::string("k"), KeyEsc})
        con.Push(key);
    try {
        ExportMenu(p);
    } catch (const ScriptEnded&) {
        ADD_FAILURE() << "the export menu wanted more keys (row " << row << ")";
    }
    EXPECT_TRUE(con.ScriptEmpty());
    const std::string path = hostDir + "/OUT.TXT";
    std::string bytes = ReadHost(path);
    std::filesystem::remove(path);
    return bytes;
}

// A family file opened as the main menu's E opens it, by its name in the folder of `s`.
inline void OpenAsTheScreenDoes(StorageProgram& s, const std::string& typed) {
    s.Name(typed);
    OpenFamilyFile(s.p);
    ASSERT_EQ(s.p.LastError, 0);
    ASSERT_EQ(s.p.Family.MatchGrid(47, 47), FileSignature);
    LoadViewState(s.p);
}
