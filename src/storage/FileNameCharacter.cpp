/*
 * Tests one character against the allowed ASCII codes; lower-case letters fail, so callers
 * upper-case first.
 */
#include "storage/FileNameCharacter.h"

bool IsFileNameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == 33 || (u >= 35 && u <= 41) || u == 45 || u == 46 || (u >= 48 && u <= 57) ||
           (u >= 64 && u <= 90) || u == 96 || u == 123 || u == 125 || u == 126;
}
