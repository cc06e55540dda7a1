#include "platform/FileLookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

std::string Join(const std::string& dir, const std::string& part) {
    if (dir.empty()) return part;
    return dir.back() == '/' ? dir + part : dir + '/' + part;
}

// Whether `dir` holds an entry spelt exactly `part`; its S_IFMT bits into `type` when it does.
bool EntryExists(const std::string& dir, const std::string& part, unsigned* type) {
    struct stat st {};
    if (::lstat(Join(dir, part).c_str(), &st) != 0) return false;
    if (type != nullptr) *type = st.st_mode & S_IFMT;
    return true;
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = FoldCase(c);
    return out;
}

}  // namespace

int MatchInDirectory(const std::string& dir, const std::string& part, std::string& found, unsigned* type, MatchedBy* how) {
    found.clear();
    if (type != nullptr) *type = 0;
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
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return errno;
    bool exact = false;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (e == nullptr) break;
        const std::string_view host = e->d_name;
        if (host == "." || host == "..") continue;
        if (host == part) {
            found = host;
            exact = true;
            break;
        }
        // std::string compares bytes as unsigned char: byte order.
        if (SameIgnoringCase(host, part) && (found.empty() || host < std::string_view(found))) found = host;
    }
    const int listError = exact ? 0 : errno;
    ::closedir(d);
    if (listError != 0) found.clear();
    if (!found.empty()) EntryExists(dir, found, type);
    return listError;
}

int ResolveOnHost(const std::string& root, const std::string& base, const DosName& name, HostName& out) {
    out = HostName{};
    std::string dir = name.FromRoot ? root : base;
    for (int i = 0; i < name.Up; ++i) dir = Join(dir, "..");
    std::string found;
    for (const std::string& part : name.Dirs) {
        const int e = MatchInDirectory(dir, part, found);
        if (e == ENOENT || (e == 0 && found.empty())) return ENOTDIR;
        if (e != 0) return e;
        dir = Join(dir, found);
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
    out.Path = Join(dir, out.Exists ? found : name.Leaf);
    return 0;
}
