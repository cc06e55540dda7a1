// What a command of the command line works with: where its output and its messages go, and
// the exit status it ends with (0 done, 1 the family or the input is at fault, 2 the command
// line is wrong). A message is one line that names the file and what is wrong, and where.
#pragma once

#include <ostream>

struct CommandRun {
    std::ostream& Out;
    std::ostream& Err;
    int Status = 0;

    static constexpr int Done = 0, BadInput = 1, BadCommandLine = 2;
};
