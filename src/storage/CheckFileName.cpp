#include "storage/CheckFileName.h"

#include "storage/FileNameCharacter.h"

int CheckFileName(std::string_view text) {
    int result = 0;
    for (auto i = static_cast<int>(text.size()); i >= 1; --i) {
        char c = text[static_cast<std::size_t>(i - 1)];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '/' || c == ':' || c == '\\') {
            if (result == 0) result = i;
        } else if (!IsFileNameCharacter(c)) {
            return -1;
        }
    }
    return result;
}
