#pragma once

struct Program;

enum class FileDialogKind { New, Existing };

// The dialog over the main menu that creates a new family (name, sex, birth date, file name)
// or retrieves an existing one (file name). Returns with EditExitKey 27 when the user left it
// with ESC; otherwise the family record is ready and its files are open.
void FileDialog(Program& p, FileDialogKind kind);
