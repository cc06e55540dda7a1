// mrvn: records a family of origin. Runs full-screen in the terminal it is started from and
// works on the family files of the current directory; its commands work without the screen.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/RunCommandLine.h"
#include "export/TextFileFormNamed.h"
#include "platform/Clock.h"
#include "platform/CommandLineArguments.h"
#include "platform/Files.h"
#include "platform/HostConsole.h"
#include "platform/Printer.h"
#include "shell/Program.h"
#include "shell/RunProgram.h"

int main(int argc, char** argv) {
    CommandLine line;
    UseBinaryStandardStreams();
    try {
        line = RunCommandLine(CommandLineArguments(argc, argv), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::fprintf(stderr, "mrvn: stopped by an internal error: %s\n", e.what());
        return 1;
    }
    std::cout.flush();
    if (!line.Screen) return std::cout ? line.Status : 1;

    // Told before the terminal is taken, so that the message stands on the shell's screen.
    const TextFileForm textFiles = TextFileFormNamed(std::getenv(TextFilesVariable));
    if (textFiles == TextFileForm::Unknown) {
        std::fprintf(stderr, "mrvn: %s may be utf8 or cp437, or unset\n", TextFilesVariable);
        return 2;
    }

    std::string error;
    auto console = OpenHostConsole(error);
    if (!console) {
        std::fprintf(stderr, "mrvn: %s\n", error.c_str());
        return 1;
    }
    Files files;
    Clock clock;
    Printer printer{PrinterSettings::FromEnvironment()};
    Program program(*console, files, clock, printer);
    program.FamilyToOpen = line.Family;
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
