#pragma once

#include <string>
#include <string_view>

// A name from outside (a path given on the command line) as a message may show it: every byte
// below 32 and 127 written as \xNN and a backslash doubled, so that no name can send the
// terminal a control sequence.
std::string ShownName(std::string_view name);
