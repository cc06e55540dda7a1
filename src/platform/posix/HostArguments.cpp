/*
 * Drops the program's name, argv[0], and copies the other arguments.
 */
#include "platform/HostArguments.h"

std::vector<std::string> HostArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void PrepareStandardStreams() {}
