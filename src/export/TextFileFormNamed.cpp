/*
 * Folds the value to lower case and compares it with the accepted names.
 */
#include "export/TextFileFormNamed.h"

#include <string>
#include <string_view>

TextFileForm TextFileFormNamed(const char* value) {
    std::string name;
    // Only A to Z change: 'U' (85) becomes 'u' (117).
    for (char c : std::string_view(value != nullptr ? value : ""))
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (name.empty() || name == "cp437") return TextFileForm::Cp437CrLf;
    if (name == "utf8" || name == "utf-8") return TextFileForm::Utf8Lf;
    return TextFileForm::Unknown;
}
