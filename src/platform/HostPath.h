// The parts of a host path, as the file layer takes them apart: its folder ("." when it has
// none, the root for a name in the root) and its last part, and a leaf joined to a folder.
// POSIX paths separate with "/"; Windows paths with "/" or "\", and a drive's root is "C:/" (or
// "C:\"). The file layer itself joins with "/", which both hosts take. Each routine takes the
// form of either host, so that both are tested on any host; it is this host's unless given.
#pragma once

#include <string>

enum class PathStyle { Posix, Windows };
#ifdef _WIN32
inline constexpr PathStyle kHostPathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kHostPathStyle = PathStyle::Posix;
#endif

inline bool IsPathSeparator(char c, PathStyle style = kHostPathStyle) {
    return c == '/' || (style == PathStyle::Windows && c == '\\');
}

// Where the last separator is, or npos.
inline std::size_t LastSeparator(const std::string& path, PathStyle style) {
    return style == PathStyle::Windows ? path.find_last_of("/\\") : path.rfind('/');
}

// How long the root part at the start of `path` is: "/" (1), on Windows also "C:/" (3); 0 for
// none.
inline std::size_t RootLength(const std::string& path, PathStyle style) {
    if (style == PathStyle::Windows && path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2], style)) return 3;
    return !path.empty() && IsPathSeparator(path[0], style) ? 1 : 0;
}

inline std::string FolderOf(const std::string& path, PathStyle style = kHostPathStyle) {
    const std::size_t slash = LastSeparator(path, style);
    if (slash == std::string::npos) return ".";
    const std::size_t root = RootLength(path, style);
    return slash < root ? path.substr(0, root) : path.substr(0, slash);
}

inline std::string LeafOf(const std::string& path, PathStyle style = kHostPathStyle) {
    const std::size_t slash = LastSeparator(path, style);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

inline std::string InFolder(const std::string& dir, const std::string& leaf, PathStyle style = kHostPathStyle) {
    return dir.empty() || IsPathSeparator(dir.back(), style) ? dir + leaf : dir + '/' + leaf;
}
