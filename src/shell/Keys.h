// Reading keys: the screen is shown first, so the user always sees what the program waits on.
#pragma once

#include <string>

#include "platform/PasteKey.h"

struct Program;

// Waits until a key is pressed and returns its key text. While it waits, a change that the
// recovery has waited long enough for is written. A paste is no key here: it is passed over.
std::string WaitKey(Program& p);
// The same for a line being typed, which takes a paste too (IsPasteKey, PastedText).
std::string WaitTypingKey(Program& p);
// Looks for a key, waiting at most `waitMs` milliseconds; returns "" when there is none (and
// for a paste, which is passed over).
std::string InKey(Program& p, int waitMs);
// All three end the program (ProgramExit with 128 + the signal) when it has been asked to end
// from outside, once the recovery has kept what is there.
// The key text with letters in capitals.
std::string UpperKey(std::string key);

// Key texts of the extended keys.
inline const std::string KeyF1{'\0', 59}, KeyF2{'\0', 60}, KeyF3{'\0', 61}, KeyF4{'\0', 62},
    KeyF5{'\0', 63}, KeyF6{'\0', 64}, KeyF7{'\0', 65}, KeyF8{'\0', 66}, KeyF9{'\0', 67},
    KeyF10{'\0', 68}, KeyUp{'\0', 72}, KeyDown{'\0', 80}, KeyLeft{'\0', 75}, KeyRight{'\0', 77},
    KeyHome{'\0', 71}, KeyEnd{'\0', 79}, KeyPgUp{'\0', 73}, KeyPgDn{'\0', 81}, KeyInsert{'\0', 82},
    KeyDelete{'\0', 83}, KeyCtrlLeft{'\0', 115}, KeyCtrlRight{'\0', 116}, KeyCtrlEnd{'\0', 117};
inline const std::string KeyEnter{"\r"}, KeyEsc{"\x1b"}, KeyTab{"\t"}, KeyBackspace{"\b"},
    KeyRubout{"\x7f"}, KeySpace{" "}, KeyCtrlC{"\x03"}, KeyCtrlD{"\x04"}, KeyCtrlN{"\x0e"},
    KeyCtrlMinus{"\x1f"}, KeyCtrlY{"\x19"};
