#pragma once

#include <string_view>

struct Program;

enum class FileDialogKind { New, Existing };

// The dialog over the main menu that creates a new family (name, sex, birth date, file name)
// or retrieves an existing one (file name). Returns with EditExitKey 27 when the user left it
// with ESC; otherwise the family record is ready and its files are open. For the retrieve dialog,
// which starts at its file name, a name `entered` (not empty) is taken as if it had been typed
// into the field and entered: a name given before the program started.
void FileDialog(Program& p, FileDialogKind kind, std::string_view entered = {});
