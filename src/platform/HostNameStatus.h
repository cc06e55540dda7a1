// What the file layer's own calls tell of host paths that the user named (on the command line).
#pragma once

#include <string>

// Whether two host paths name one file: both exist and are the same file (symbolic links
// followed), by the host's identity of a file (device and inode; on Windows volume and index).
bool SameHostFile(const std::string& a, const std::string& b);
// Whether the path stands for a folder (symbolic links followed).
bool HostIsFolder(const std::string& path);
// Whether the path stands for anything at all (a symbolic link counts, even one that leads
// nowhere).
bool HostNameExists(const std::string& path);
