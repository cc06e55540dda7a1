#pragma once

#include <string>
#include <string_view>

struct Program;

// The keys that end a line besides Enter and ESC. A caller names the ones it handles; each
// leaves its code in EditExitKey (Program::Exit...). A key that is not named does nothing.
enum LineKey : unsigned {
    LineEnter = 1u << 0,       // Enter also leaves ExitEnter (it always ends the line)
    LineUp = 1u << 1,          // ExitUp
    LineDown = 1u << 2,        // ExitDown
    LineNewLine = 1u << 3,     // Ctrl+N: ExitNewLine
    LineDuplicate = 1u << 4,   // Ctrl+D: ExitDuplicateLine
    LineDeleteLine = 1u << 5,  // Ctrl+minus or Ctrl+Y: ExitDeleteLine
    LineStore = 1u << 6,       // Ctrl+End: ExitStore
    LineHelp = 1u << 7,        // F1: ExitHelp
    LineCancel = 1u << 8,      // Ctrl+C: ExitCancel
};

// A paste that goes on over several lines, kept by a caller that edits them (the memo editor).
struct PasteOver {
    // In: pasted text that goes on at the start of this line, taken before the first key. Out,
    // with EditExitKey ExitPasteOn: what followed the paste's first line break on this line.
    std::string Rest;
    // No line follows this one: what follows a line break does not fit.
    bool LastLine = false;
    // Some of the paste has not fit so far (told once, when all of it is placed).
    bool LeftOut = false;
};

struct LineField {
    int Width = 0;        // characters, from the cursor's column
    unsigned Keys = 0;    // LineKey bits: the keys handed back to the caller
    int Start = 0;        // where in the field the cursor starts
    // What ESC gives back, when it is not the text the call starts with: a caller that starts
    // editing a line again after a key of its own passes the text the line had at first.
    const std::string* Original = nullptr;
    // Where a caller that goes on with a paste on the next line keeps it; without one, a line
    // break in a paste is a space.
    PasteOver* Paste = nullptr;
};

// Edits one line in place on the cursor's row, from the cursor's column, in the current
// colours: the keys of a line (characters, Left, Right, Ctrl+Left and Ctrl+Right by 8, Home,
// End, Backspace, Delete, Insert), until Enter, ESC or a key that the field hands back. Returns
// the text without trailing spaces, with the cursor where it was in the field.
//
// A paste goes into the text at the cursor and is inserted whatever the insert mode; nothing in
// it is a key: a line break is a space, or ends the line for a caller that goes on with the
// paste on the next line (LineField::Paste). What does not fit is left out, and once the paste
// is placed a notice says so, if anything but spaces was; the screen is then as before it.
//
// ESC sets EditExitKey to ExitEsc and shows and gives back the original text; before any family
// file name has been accepted there is nothing to go back to, and it gives back nothing, leaving
// the field as it stands.
std::string EditLine(Program& p, std::string_view text, const LineField& field);
