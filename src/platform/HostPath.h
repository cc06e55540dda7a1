// The parts of a host path, as the file layer takes them apart: its folder ("." when it has
// none, "/" for the root) and its last part, and a leaf joined to a folder.
#pragma once

#include <string>

inline std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string LeafOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

inline std::string InFolder(const std::string& dir, const std::string& leaf) {
    return dir.empty() || dir.back() == '/' ? dir + leaf : dir + '/' + leaf;
}
