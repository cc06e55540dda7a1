/*
 * Sends a command's finished bytes to standard output or to a file, and turns a failure into one
 * message and the status BadInput through `fail`. For a file, Create, Write and Commit run in that
 * order, each only while `error` is still 0, so the first failure is the one reported. Success
 * leaves run.Status as it was.
 */
#include "cli/WriteCommandOutput.h"

#include <cerrno>
#include <cstring>

#include "cli/CommandFamily.h"
#include "cli/CommandOutput.h"
#include "cli/CommandRun.h"
#include "platform/HostNameStatus.h"
#include "platform/OutputFile.h"

bool WriteCommandOutput(CommandRun& run, const std::string& command, const std::string& path, bool force,
                        std::string_view bytes, const std::string& familyPath) {
    const auto fail = [&](const std::string& what) {
        run.Err << CommandProblem(command, path.empty() ? "standard output" : path, what) << '\n';
        run.Status = CommandRun::BadInput;
        return false;
    };
    if (path.empty()) {
        run.Out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Without the flush, an error held back by buffering, such as a full disk, would not yet
        // show in good().
        run.Out.flush();
        return run.Out.good() ? true : fail("cannot be written");
    }
    if (SameFile(path, familyPath)) return fail("is the family file itself, which a command never writes into");
    if (force && HostIsFolder(path)) return fail("is a folder");

    // Written beside under a name of its own, then given its name in one step: never over an
    // existing name unless forced.
    OutputFile file(path);
    int error = file.Create();
    if (error == 0) error = file.Write(bytes);
    if (error == 0) error = file.Commit(force, false);
    if (error == EEXIST) return fail("exists already (--force replaces it)");
    return error == 0 || fail(std::strerror(error));
}
