// mrvn: records a family of origin. Runs full-screen in the terminal it is started from and
// works on the family files of the current directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "export/TextFileFormNamed.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/TerminalConsole.h"
#include "shell/Program.h"
#include "shell/RunProgram.h"

namespace {

const char* const kUsage = "usage: mrvn [--help | --version]\n";

int Help() {
    std::printf(
        "mrvn %s - Morventhalian: records a person's family of origin.\n"
        "\n"
        "Three generations of relatives, a description of each, memos by topic and\n"
        "true/false match-up categories, one .MRV family file per family, kept in the\n"
        "current directory. Run it without arguments in a terminal of at least 80 x 25;\n"
        "everything else is done with the keyboard, and the program has its own help.\n"
        "\n"
        "  --help      show this text\n"
        "  --version   show the version\n",
        MRVN_VERSION);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "--help") == 0;
        const bool version = std::strcmp(argv[1], "--version") == 0;
        if (!help && !version) {
            std::fprintf(stderr, "mrvn: unknown argument '%s'; %s", argv[1], kUsage);
            return 2;
        }
        if (argc > 2) {
            std::fprintf(stderr, "mrvn: unexpected argument '%s'; %s", argv[2], kUsage);
            return 2;
        }
        if (help) return Help();
        std::printf("mrvn %s\n", MRVN_VERSION);
        return 0;
    }

    // Told before the terminal is taken, so that the message stands on the shell's screen.
    const TextFileForm textFiles = TextFileFormNamed(std::getenv(TextFilesVariable));
    if (textFiles == TextFileForm::Unknown) {
        std::fprintf(stderr, "mrvn: %s may be utf8 or cp437, or unset\n", TextFilesVariable);
        return 2;
    }

    std::string error;
    auto console = TerminalConsole::Open(error);
    if (!console) {
        std::fprintf(stderr, "mrvn: %s\n", error.c_str());
        return 1;
    }
    Files files;
    Clock clock;
    Printer printer{PrinterSettings::FromEnvironment()};
    Program program(*console, files, clock, printer);
    program.Export.TextFilesUtf8 = textFiles == TextFileForm::Utf8Lf;
    int status = 0;
    try {
        RunProgram(program);
    } catch (const ProgramExit& exit) {
        // EXIT (0), Ctrl+C at the first question (130), or an end request: a signal or a
        // terminal that has gone, after the work was kept (128 + the signal, as a shell reports
        // a program that the signal ended).
        status = exit.Status;
    } catch (const std::exception& e) {
        console->Restore();
        std::fprintf(stderr, "mrvn: stopped by an internal error: %s\n", e.what());
        return 1;
    }
    console->Restore();
    return status;
}
