// The whole of a file that the user named (on the command line): it may be anything that can be
// read through, a pipe too, and the read waits for it. 0, or the errno (EISDIR for a folder).
#pragma once

#include <string>

int ReadWholeFile(const std::string& path, std::string& bytes);
