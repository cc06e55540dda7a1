// The program's arguments and standard streams as the host gives them, made alike on every
// host: arguments as UTF-8 (the host's own form on POSIX; on Windows the wide command line
// converted, never through the ANSI code page, which cannot hold every name), and standard
// output and error taking the program's bytes as they are.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> HostArguments(int argc, char** argv);
#ifdef _WIN32
std::vector<std::string> HostArguments(int argc, wchar_t** argv);
#endif

// Before anything is read or written. POSIX: nothing to do. Windows: the standard streams in
// binary mode (no LF made CR LF, no stop at Ctrl+Z: an export, a dump or a load has the same
// bytes on every host), and a console that shows the output taking UTF-8 until the program
// ends.
void PrepareStandardStreams();
