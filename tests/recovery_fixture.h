// Whole sessions of the program for the recovery tests: a folder shared by the sessions, a
// clock that moves a quarter of a second at every read of a key (so that the recovery's delay
// passes as keys go by, without timing anything), and the ways a session can end: its keys run
// out (as if the user went on), a request to end from outside, or a kill in a child process,
// where nothing of the program runs afterwards.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "fault_session.h"
#include "shell/RunProgram.h"
#include "storage/RecoveryIndex.h"

// The end requests carry a POSIX host's signal numbers on every host (a Windows console reports
// its ends as these); Windows' C library names only some of them.
#ifdef _WIN32
inline constexpr int SIGHUP = 1;
inline constexpr int SIGQUIT = 3;
inline constexpr int SIGKILL = 9;
#endif

using KeyList = std::vector<std::string>;

inline KeyList Keys(std::initializer_list<KeyList> parts) {
    KeyList keys;
    for (const KeyList& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

inline const KeyList kStartUp = {"y", "k", "k"};
// A new family JONES, saved and left: the folder the tests start from.
inline const KeyList kNewJones = {"N", "Ann Jones", KeyEnter, "F", KeyEnter, "1 May 1960", KeyEnter, "JONES", KeyEnter};
inline const KeyList kOpenJones = {"E", "JONES", KeyEnter};
// Keys that change nothing in the workspace, each a quarter of a second: the recovery's delay
// passes.
inline const KeyList kPause = {"Q", "Q", "Q", "Q", "Q", "Q"};
// Match-Up Mode and the subject's mark for the first category cleared: a finished change, kept.
inline const KeyList kMarkKept = Keys({{KeyF8, KeyF8, KeySpace}, kPause});

struct RecoverySession {
    Harness h;
    Program& p = h.p;

    explicit RecoverySession(const TempDir& dir) : h(dir) {
        h.con.SetResponder([this](const TextScreen&) -> std::string {
            h.now += 0.25;
            return "";
        });
    }
    // Runs the program from start-up on the keys, then ends it: by the request `signal` when
    // it is not 0, else when the keys run out. Returns the exit status, or -1 for the keys
    // running out (the program is then still in what it was doing).
    int Play(const KeyList& keys, int signal = 0) {
        h.Keys(Keys({kStartUp, keys}));
        if (signal != 0) h.con.PushEndRequest(signal);
        try {
            RunProgram(p);
        } catch (const ProgramExit& e) {
            return e.Status;
        } catch (const ScriptEnded&) {
        }
        return -1;
    }
};

// Plays the keys in a child process on `dir`, which is then killed where it stands by `signal`
// (SIGKILL or SIGABRT), either when the keys have run out or, with `atWrite`, at the first
// write to a file that `atWrite` accepts. Returns the signal the child died of (0 if it did not).
//
// Windows has no fork: there a kill is only the end of a session that stops where its keys run
// out, with nothing of the program run afterwards (no save, no quit), which leaves its recovery
// behind as a killed program does; a kill at a write, or an abort, is a POSIX test only. Returns
// 0 there.
#ifdef _WIN32
inline int PlayAndKill(const TempDir& dir, const KeyList& keys, int, std::function<bool(const std::string&)> atWrite = nullptr) {
    if (atWrite) ADD_FAILURE() << "a kill at a write is a POSIX test only";
    RecoverySession(dir).Play(keys);
    return 0;
}
#else
inline int PlayAndKill(const TempDir& dir, const KeyList& keys, int signal, std::function<bool(const std::string&)> atWrite = nullptr) {
    const pid_t child = fork();
    if (child == 0) {
        RecoverySession s(dir);
        if (atWrite)
            s.h.files.SetFaultHook([&](FileOp op, const std::string& path) {
                if (op == FileOp::Write && atWrite(path)) raise(signal);
                return 0;
            });
        s.Play(keys);
        raise(signal);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
#endif

// The family as the program holds it in the workspace (entries, marks, every memo), after keys
// played in a folder of its own that starts with JONES saved.
inline std::string FamilyAfter(const KeyList& keys) {
    TempDir dir;
    RecoverySession(dir).Play(Keys({kNewJones, {KeyF10, "S"}}));
    RecoverySession s(dir);
    s.Play(Keys({kOpenJones, keys}));
    return Contents(s.p);
}

inline bool RecoveryOnDisk(const TempDir& dir) { return std::filesystem::exists(dir.Host("(RECOVR0.ME)")); }
