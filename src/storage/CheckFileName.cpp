/*
 * Walks the name backwards, so the first separator met is the last one: "A:\X" gives 3.
 */
#include "storage/CheckFileName.h"

#include "shell/FamilyRecord.h"
#include "storage/FileNameCharacter.h"

int CheckFileName(std::string_view text) {
    int result = 0;
    for (auto i = static_cast<int>(text.size()); i >= 1; --i) {
        const char c = UpperLetter(text[static_cast<std::size_t>(i - 1)]);
        if (c == '/' || c == ':' || c == '\\') {
            // Further separators are ignored, but the loop goes on to check the remaining
            // characters.
            if (result == 0) result = i;
        } else if (!IsFileNameCharacter(c)) {
            return -1;
        }
    }
    return result;
}
