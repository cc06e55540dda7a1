// Runs an outside program that judges what a command wrote (Gramps, Perl's Gedcom module,
// xmllint, rsvg-convert): its arguments given as a vector, never through a shell, and what it
// printed on standard output and standard error kept apart.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

struct JudgeResult {
    int Status = -1;  // the exit status; -1 when it could not be started or was killed
    std::string Out, Err;
};

// Whether `program` is an executable file in a folder of PATH.
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string dir; std::getline(folders, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

inline JudgeResult RunJudge(const std::vector<std::string>& argv) {
    TempDir capture;
    const std::string out = capture.Host("out"), err = capture.Host("err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || o < 0 || e < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    JudgeResult r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.Status = WEXITSTATUS(status);
    r.Out = capture.Read("out");
    r.Err = capture.Read("err");
    return r;
}
