// What the program gets from its start: its arguments and its standard streams, made the same on
// every host. On Windows the arguments come as the C library gives them in the ANSI code page;
// there they are taken again from the wide command line as UTF-8, the form of every host path in
// the program. On POSIX they are the bytes given.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard input and output as bytes, never text mode (on Windows the C library would turn LF
// into CR LF and stop reading at Ctrl+Z): the commands write and read files' bytes there.
void UseBinaryStandardStreams();
