/*
 * Takes a name apart purely as text: the drive prefix comes off first, the rest is cut at
 * separators, then dot parts are resolved and the last part is moved out of the directories.
 */
#include "platform/DosName.h"

#include "platform/Cp437.h"

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

DosName SplitDosName(std::string_view name) {
    DosName out;
    // C:X.MRV, with no separator after the colon, counts as starting at the root too.
    if (name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0])) {
        out.FromRoot = true;
        out.Drive = name[0] >= 'a' ? static_cast<char>(name[0] - 'a' + 'A') : name[0];
        name.remove_prefix(2);
    }
    if (!name.empty() && (name.front() == '\\' || name.front() == '/')) out.FromRoot = true;

    std::vector<std::string_view> raw;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is also cut; doubled separators add no
    // empty part.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            if (i > start) raw.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    // A name that ends in a separator, ".", or ".." names a directory: it has no last part.
    const bool endsInDirectory = name.empty() || name.back() == '\\' || name.back() == '/' ||
                                 (!raw.empty() && (raw.back() == "." || raw.back() == ".."));

    for (std::string_view part : raw) {
        if (part == ".") continue;
        if (part == "..") {
            // A\..\..\X gives Up 1: the first ".." removes A, the second finds nothing left.
            if (!out.Dirs.empty()) out.Dirs.pop_back();
            else if (!out.FromRoot) ++out.Up;
            continue;
        }
        out.Dirs.push_back(cp437::ToUtf8(part));
    }
    if (!endsInDirectory && !out.Dirs.empty()) {
        out.Leaf = std::move(out.Dirs.back());
        out.Dirs.pop_back();
    }
    return out;
}
