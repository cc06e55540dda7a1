// The form of the text files that the export makes, as the environment names it.
#pragma once

// The variable, read once at start-up.
inline constexpr const char* TextFilesVariable = "MRVN_TEXT_FILES";

enum class TextFileForm {
    Cp437CrLf,  // code page 437, each line ended by CR LF: the files as they have always been
    Utf8Lf,     // UTF-8, each line ended by LF, for today's editors
    Unknown,
};

// The form that a value of MRVN_TEXT_FILES names: unset (null), empty or "cp437" the code page
// 437 files, "utf8" or "utf-8" the UTF-8 files (any case); anything else is Unknown.
TextFileForm TextFileFormNamed(const char* value);
