// What the file dialogs take as the name of a family file, judged without a dialog: for a name
// that comes from elsewhere (the command line) and must be taken or refused exactly as the same
// text typed into the field would be.
#pragma once

#include <string_view>

// The characters the dialogs' file name field holds: a longer name cannot be typed there.
inline constexpr int FileNameFieldWidth = 35;

// Whether the open dialog takes `typed`, the text of its file name field, as the name of a
// family file and goes on to look for the file, rather than showing "Not a valid name for this
// file.": at most FileNameFieldWidth characters, every one a character a file name may hold or
// a separator (/ : \), and after the last separator a name that CompleteFileName completes with
// ".MRV".
bool DialogTakesFamilyName(std::string_view typed);
