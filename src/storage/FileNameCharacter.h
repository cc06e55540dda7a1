#pragma once

#include <string>
#include <string_view>

// Whether a character, already upper-cased, may stand in a file name: ! # $ % & ' ( ) - . the
// digits, @, the letters A to Z, ` { } and ~. The separators / : \ are not among them.
bool IsFileNameCharacter(char c);

