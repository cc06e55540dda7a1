// Where a command's output goes: standard output (CommandRun::Out), or, with -o, a new file
// that gets its name only once all of the output is written (OutputFile), so that a command
// that fails half way leaves nothing, and that never replaces an existing file unless --force.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/CommandRun.h"
#include "platform/OutputFile.h"

class CommandOutput {
public:
    // `path` empty: standard output.
    CommandOutput(CommandRun& run, std::string path, bool force);

    // Before any work: false, with its line on run.Err, when the file exists and --force was
    // not given, when it is the file `input` (which the command reads: it is never written
    // over), or when it cannot be made.
    bool Begin(const std::string& input);
    // 0, or the errno of a write that did not get through (the output is then abandoned).
    int Write(std::string_view bytes);
    // All of it written: the file takes its name (synced to the disk first when `durable`).
    // False, with its line on run.Err, when that or an earlier write failed.
    bool Finish(bool durable);

private:
    CommandRun& run_;
    std::string path_;
    bool force_;
    std::unique_ptr<OutputFile> file_;
    int failed_ = 0;
};

// Whether two host paths name one file (both exist and are one file: SameHostFile).
bool SameFile(const std::string& a, const std::string& b);
