#pragma once

#include <string>
#include <string_view>

#include "platform/HostPath.h"

// A name from outside (a path given on the command line) as a message may show it: every byte
// below 32 and 127 written as \xNN and a backslash doubled, so that no name can send the
// terminal a control sequence. Where a backslash separates folders (Windows) it stays as it is,
// so that C:\RECORDS\JONES.MRV reads as typed; a name there has no control characters anyway.
std::string ShownName(std::string_view name, PathStyle style = kHostPathStyle);
