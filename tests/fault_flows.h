// The flows of the fault tests, the faults, and one run of a flow with a fault at one host
// operation: what it left on the disk and on the screen, what the user was told, and what a
// later session finds in the family.
#pragma once

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

#include "HostErrno.h"
#include "fault_session.h"
#include "text_difference.h"
#include "storage/SaveFamilyFile.h"
#include "storage_worked_family.h"

using KeyList = std::vector<std::string>;

inline KeyList Join(std::initializer_list<KeyList> parts) {
    KeyList keys;
    for (const KeyList& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// From start-up to the main menu, and from there into the saved family.
inline const KeyList kStart = {"y", "k", "k"};
inline const KeyList kOpen = {"E", "JONES", KeyEnter};
// Memo Mode, the memo of the subject's birth date edited and stored, the window left.
inline const KeyList kStoreMemo = {KeyF8, KeyF5, KeyF3, "X", KeyCtrlEnd, KeyEsc};
// In the export menu, "Memos for All Persons" chosen.
inline const KeyList kAllMemos = {KeyF9, KeyDown, KeyDown, KeyDown, KeyDown, KeySpace};

struct Flow {
    const char* name;
    bool onSavedFamily;  // else on an empty folder
    KeyList prefix;      // the keys after start-up that lead to the flow, run without faults
    KeyList action;      // the flow's keys: each of their host operations is made to fail in turn
    int idlePolls = 0;   // polls without a key after them
    bool largeFamily = false;  // the saved family with memos of 16 lines, some 90 KB
};

inline const Flow kNewFamily{"new family", false, {}, {"N", "Ann Jones", KeyEnter, "F", KeyEnter, "1 May 1960", KeyEnter, "JONES", KeyEnter}};
inline const Flow kOpenFamily{"open family", true, {}, kOpen};
inline const Flow kSaveAndExit{"save and exit", true, Join({kOpen, kStoreMemo}), {KeyF10, "S"}};
inline const Flow kSaveAndResume{"save and resume", true, Join({kOpen, kStoreMemo}), {KeyF10, "R"}};
inline const Flow kQuitWithoutSaving{"quit without saving", true, Join({kOpen, kStoreMemo}), {KeyF10, "Q", "Y"}};
inline const Flow kWriteMemo{"write a memo", true, kOpen, kStoreMemo};
inline const Flow kExportToFile{"export to a text file", true, kOpen,
                                Join({kAllMemos, {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeySpace, KeyEnter, "OUT", KeyEnter}})};
// On a family whose memos reach past the part of the file that opening it read: a smaller one
// is printed without a single host operation.
inline const Flow kExportToPrinter{"export to the printer", true, kOpen, Join({kAllMemos, {KeyEnter, KeyEnter}}), 1000, true};

// A fault: an error the hook gives at one operation, or a change it makes to the family's
// folder before letting the operation run (so that the host itself fails, then and later).
struct Fault {
    const char* name;
    int error;                  // an errno, or kShortWrite; 0 for a change of the folder
    std::string promptAnswer;   // the key for the disk prompt, where the fault brings it
    int otherError = 0;         // an errno for the same, taken at every other operation
    void (*change)(const std::string& folder) = nullptr;
    void (*undo)(const std::string& folder) = nullptr;

    bool Applies(FileOp op) const { return error != kShortWrite || op == FileOp::Write; }
    int ErrorAt(int k) const { return otherError != 0 && k % 2 == 0 ? otherError : error; }
    bool Retried() const { return !promptAnswer.empty() && promptAnswer != KeyCtrlC; }
};

inline void FolderAway(const std::string& folder) { std::filesystem::rename(folder, folder + ".gone"); }
inline void FolderBack(const std::string& folder) {
    if (std::filesystem::exists(folder + ".gone")) std::filesystem::rename(folder + ".gone", folder);
}
#ifndef _WIN32
inline void FolderReadOnly(const std::string& folder) { ::chmod(folder.c_str(), 0555); }
inline void FolderWritable(const std::string& folder) { ::chmod(folder.c_str(), 0755); }
#endif

// Every fault; a read-only folder of the host only where permissions hold (not for root, not on
// Windows).
inline std::vector<Fault> Faults() {
    std::vector<Fault> faults = {
        {"disk full", ENOSPC, ""},
        {"short write", kShortWrite, ""},
        {"drive not ready, retried", ENOMEDIUM, "k", ENXIO},
        {"drive not ready, given up", ENXIO, KeyCtrlC, ENOMEDIUM},
        {"read-only", EROFS, "", EACCES},
        {"folder gone", 0, "", 0, FolderAway, FolderBack},
    };
#ifndef _WIN32  // a folder's mode bits: Windows ignores a read-only folder's attribute for its files
    if (::geteuid() != 0) faults.push_back({"folder made read-only", 0, "", 0, FolderReadOnly, FolderWritable});
#endif
    return faults;
}

// The saved family the flows start from: memos in the family file, a backup.
inline Folder MakeSavedFamily(int lines, int step) {
    StorageProgram s;
    WorkedOnFamily(s, 63, lines, step);
    SaveFamilyFile(s.p);
    return ReadFolder(s.dir.path);
}
inline const Folder& SavedFamily(bool large) {
    static const Folder small = MakeSavedFamily(2, 2), full = MakeSavedFamily(16, 1);
    return large ? full : small;
}

// What a run of a flow left.
struct Outcome {
    Folder folder;                      // the family's folder
    std::string printed;                // what reached the printer
    std::vector<std::string> screen;    // the rows, as UTF-8
    std::vector<std::string> notices;
    int prompts = 0;
    std::string contents;               // the family as a later session finds it
    std::vector<HostOp> ops;            // every host operation of the run
    bool familyOpen = false;            // whether the run ended with a family open
    bool Told() const {
        for (const auto& n : notices)
            if (n != "[done]") return true;
        return prompts > 0;
    }
    bool SaidDone() const { return std::find(notices.begin(), notices.end(), "[done]") != notices.end(); }
};

// The family as the next session finds it. A family still open is saved first, and must then
// come back as the program held it.
inline std::string NextSession(const TempDir& dir, Session& s) {
    std::string held;
    if (s.p.WorkFile != 0) {
        held = Contents(s.p);
        SaveFamilyFile(s.p);
        EXPECT_EQ(s.p.LastError, 0) << "saving again once the fault is gone";
    }
    s.h.files.CloseAll();
    Session next(dir);
    next.Run(Join({kStart, kOpen}));
    std::string found = Contents(next.p);
    if (!held.empty()) {
        EXPECT_EQ(FirstDifference(found, held), "") << "the family saved once the fault is gone";
    }
    return found;
}

// Runs the flow's keys in `dir` with `fault` at host operation `k` (none for k = 0); `keys`
// chooses how far (the prefix alone, or the whole flow).
inline Outcome RunFlow(const TempDir& dir, const Flow& flow, const KeyList& keys, const Fault* fault = nullptr, int k = 0) {
    const std::string folder = dir.Host(kFamilyFolder);
    if (!std::filesystem::exists(folder)) WriteFolder(folder, flow.onSavedFamily ? SavedFamily(flow.largeFamily) : Folder{});
    Session s(dir);
    {
        // The folder comes back, writable, however the run ends.
        struct Restore {
            const Fault* fault;
            const std::string& folder;
            ~Restore() {
                if (fault != nullptr && fault->undo != nullptr) fault->undo(folder);
            }
        } restore{fault, folder};
        if (fault != nullptr) {
            s.promptAnswer = fault->promptAnswer;
            s.fault = [&](int at, const HostOp&) {
                if (at != k) return 0;
                if (fault->change == nullptr) return fault->ErrorAt(k);
                fault->change(folder);
                return 0;
            };
        }
        s.Run(Join({kStart, keys}), flow.idlePolls);
        s.fault = nullptr;
    }
    Outcome o;
    o.folder = ReadFolder(folder);
    o.printed = dir.Read("PRINTED1.OUT");
    for (int row = 1; row <= 25; ++row) o.screen.push_back(s.h.Row(row));
    o.notices = s.notices;
    o.prompts = s.prompts;
    o.ops = s.ops;
    o.familyOpen = s.p.WorkFile != 0;
    o.contents = NextSession(dir, s);
    return o;
}

// A flow without faults: after its prefix alone, and whole.
struct FlowReference {
    Outcome before, after;
    // The host operations of the flow itself, as numbered in a whole run (from 1).
    int FirstOp() const { return static_cast<int>(before.ops.size()) + 1; }
    int LastOp() const { return static_cast<int>(after.ops.size()); }
};

inline FlowReference RunWithoutFaults(const Flow& flow) {
    FlowReference r;
    {
        TempDir dir;
        r.before = RunFlow(dir, flow, flow.prefix);
    }
    TempDir dir;
    r.after = RunFlow(dir, flow, Join({flow.prefix, flow.action}));
    return r;
}
