// Whole sessions of the program for the fault tests: the family's folder F inside a temporary
// folder (so that it can vanish and come back), the printer on a file beside it, the program
// driven through its keys from start-up, and a user who answers what the screen asks: the disk
// prompt as the test wants, every notice with a key. What the user saw, and every host
// operation, is kept for the checks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/RunProgram.h"
#include "storage/LoadMemoLines.h"
#include "storage_fixture.h"

inline const std::string kFamilyFolder = "F";

// The files of a folder by name.
using Folder = std::map<std::string, std::string>;

inline Folder ReadFolder(const std::string& path) {
    Folder files;
    for (const auto& e : std::filesystem::directory_iterator(TempDir::Native(path))) {
        const std::string name = TempDir::Utf8(e.path().filename());
        if (SetAsideForRemoval(name)) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}
inline void WriteFolder(const std::string& path, const Folder& files) {
    std::filesystem::create_directories(path);
    for (const auto& [name, bytes] : files) std::ofstream(path + "/" + name, std::ios::binary) << bytes;
}

// The notice box that waits for its key, as "first line|second line" ("" when none): the cursor
// stands after "Press any key..." three rows under "  --> NOTICE!" (or under "[done]").
inline std::string WaitingNotice(const TextScreen& s) {
    const int row = s.CursorRow() - 3, col = s.CursorCol() - 17;
    if (row < 1 || col < 1 || col + 21 > 80) return "";
    const auto at = [&s](int r, int c, int n) { return s.RowText(r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(n)); };
    if (at(row + 3, col + 1, 16) != "Press any key...") return "";
    if (at(row + 1, col, 12) == "      [done]") return "[done]";
    if (at(row, col, 13) != "  --> NOTICE!") return "";
    return std::string(TrimRight(at(row + 1, col, 22))) + "|" + std::string(TrimRight(at(row + 2, col, 22)));
}
inline bool DiskPromptShown(const TextScreen& s) { return s.RowText(25).find("CHECK DISK DRIVE") != std::string::npos; }

// A host operation as the fault hook saw it.
struct HostOp {
    FileOp op;
    std::string path;
};
inline const char* OpName(FileOp op) {
    const char* names[] = {"Open", "Read", "Write", "Length", "Rename", "Remove", "Sync", "Link", "Truncate"};
    return names[static_cast<int>(op)];
}

// A run of the program on the family folder of `dir` (which the sessions of a flow take in turn),
// with the disk error trap of start-up, every host operation seen (and made to fail where `fault`
// says), and the screen's questions answered.
struct Session {
    std::string folder;
    Harness h;
    Program& p = h.p;
    std::vector<HostOp> ops;                  // every host operation so far
    std::vector<std::string> notices;         // what each notice said, in order
    int prompts = 0;                          // how often the disk prompt asked
    std::string promptAnswer = KeyCtrlC;      // the key for the disk prompt
    // Decides each host operation's fault (0 none) from its number (from 1) and itself.
    std::function<int(int k, const HostOp&)> fault;

    explicit Session(const TempDir& dir) : folder(dir.Host(kFamilyFolder)), h(dir) {
        h.files.SetBaseDir(folder);
        p.Lpt.SetSink(1, PrinterSink{PrinterSink::Kind::Device, dir.Host("PRINTED1.OUT"), {}});
        h.files.SetFaultHook([this](FileOp op, const std::string& path) {
            ops.push_back({op, path});
            return fault ? fault(static_cast<int>(ops.size()), ops.back()) : 0;
        });
        h.con.SetResponder([this](const TextScreen& s) -> std::string {
            if (prompts + notices.size() > 50) return "";  // a program that asks for ever
            if (DiskPromptShown(s)) return ++prompts, promptAnswer;
            const std::string notice = WaitingNotice(s);
            if (notice.empty()) return "";
            notices.push_back(notice);
            return " ";
        });
    }

    // Runs the program from start-up on the keys, and then `idlePolls` polls that find no key
    // (for a printout, which looks for ESC as it goes), until the script runs out.
    void Run(const std::vector<std::string>& keys, int idlePolls = 0) {
        h.Keys(keys);
        if (idlePolls > 0) h.con.PushIdle(idlePolls);
        try {
            RunProgram(p);
            ADD_FAILURE() << "the program ended";
        } catch (const ScriptEnded&) {
        }
    }
};

// What a family holds, as text: its entries, marks, sizes and memo texts (not where the memos
// stand nor the view state). Reads the memos from the files the program has open.
inline std::string Contents(Program& p) {
    if (p.Family.MatchGrid(47, 47) != FileSignature || p.WorkFile == 0) return "<no family>";
    const int n = p.View.LastTopic;
    std::string out = "topics " + std::to_string(n) + " categories " + std::to_string(p.View.LastCategory) + "\n";
    for (int k = -47; k <= n; ++k)
        if (k != 0) out += std::to_string(k) + ":" + Entry(p, k) + "\n";
    for (int r = 1; r <= 47; ++r) {
        out += "marks " + std::to_string(r) + ":";
        for (int c = 48; c <= 60; ++c) out += p.Family.MatchGrid(r, c) != 0 ? '1' : '0';
        out += "\n";
    }
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= n; ++t) {
            p.MemoPosition = p.Family.MemoPositionTable(person, t);
            if (p.MemoPosition == 0) continue;
            LoadMemoLines(p);
            out += "memo " + std::to_string(person) + "," + std::to_string(t) + ":";
            for (int k = 1; k <= 16; ++k) out += p.Family.MemoLines[k] + "/";
            out += "\n";
        }
    return out;
}
