#include "platform/FileLookup.h"

#include <cerrno>
#include <string_view>

namespace {

// Only ASCII letters fold, so accented letters in UTF-8 must match byte for byte.
char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// Whether `dir` holds an entry spelt exactly `part`; what it is into `type` when it does. (A
// host whose names ignore case finds the entry under any spelling and tells its own: only the
// same spelling counts here.)
bool EntryExists(const std::string& dir, const std::string& part, host::Kind* type) {
    std::string spelt;
    host::Kind kind{};
    if (host::EntryIn(dir, part, spelt, kind) != 0 || spelt != part) return false;
    if (type != nullptr) *type = kind;
    return true;
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = FoldCase(c);
    return out;
}

}  // namespace

int MatchInDirectory(const std::string& dir, const std::string& part, std::string& found, host::Kind* type, MatchedBy* how) {
    found.clear();
    MatchedBy unused;
    MatchedBy& by = how != nullptr ? *how : unused;
    // The entry spelt exactly so wins over every other: when it is there, one look finds it
    // without listing the directory.
    by = MatchedBy::Exact;
    if (!part.empty() && EntryExists(dir, part, type)) {
        found = part;
        return 0;
    }
    // Among the spellings equal under case folding the one in capitals comes first in byte
    // order (at each place its byte is the same or the smaller), so when it is there it is the
    // answer too. Only when neither is there can another spelling (jones.mrv) be the one, and
    // only the listing tells.
    by = MatchedBy::UpperCase;
    if (const std::string upper = UpperCase(part); upper != part && EntryExists(dir, upper, type)) {
        found = upper;
        return 0;
    }
    by = MatchedBy::Listing;
    const int listError = host::ListFolder(dir, [&](const std::string& host) {
        if (host == part) {
            found = host;
            return false;
        }
        // std::string compares bytes as unsigned char: byte order.
        if (SameIgnoringCase(host, part) && (found.empty() || host < found)) found = host;
        return true;
    });
    if (listError != 0 && found != part) found.clear();
    if (!found.empty()) EntryExists(dir, found, type);
    return found == part ? 0 : listError;
}

std::string RootFolderOf(const DosName& name, const std::string& driveRoot, PathStyle style) {
    if (!driveRoot.empty()) return driveRoot;
    if (style == PathStyle::Windows && name.Drive != 0) return std::string(1, name.Drive) + ":/";
    return "/";
}

int ResolveOnHost(const std::string& root, const std::string& base, const DosName& name, HostName& out) {
    out = HostName{};
    std::string dir = name.FromRoot ? RootFolderOf(name, root) : base;
    for (int i = 0; i < name.Up; ++i) dir = InFolder(dir, "..");
    std::string found;
    for (const std::string& part : name.Dirs) {
        const int e = MatchInDirectory(dir, part, found);
        if (e == ENOENT || (e == 0 && found.empty())) return ENOTDIR;
        if (e != 0) return e;
        dir = InFolder(dir, found);
    }
    out.Dir = dir;
    if (name.Leaf.empty()) {
        out.Path = dir;
        return 0;
    }
    const int e = MatchInDirectory(dir, name.Leaf, found, &out.Type);
    if (e == ENOENT) return ENOTDIR;
    if (e != 0) return e;
    out.Exists = !found.empty();
    out.Path = InFolder(dir, out.Exists ? found : name.Leaf);
    return 0;
}
