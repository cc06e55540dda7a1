/*
 * Copies the arguments after the program's name; argc of 0 or 1 gives none.
 */
#include "platform/CommandLineArguments.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

void UseBinaryStandardStreams() {}
