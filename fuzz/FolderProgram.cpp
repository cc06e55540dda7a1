/*
 * Puts a headless program on top of a scratch folder and gives callers plain host file access to
 * fill, inspect and empty that folder. ScratchFolder hands out one path for the life of the
 * process, while the other helpers work on the path they are given. A file that cannot be read or
 * written ends in Fail, so callers have no error code to check.
 */
#include "FolderProgram.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/SetColourScheme.h"
#include "storage/MakeFileName.h"

namespace fs = std::filesystem;

FolderProgram::FolderProgram(const std::string& folder, const std::string& typed) {
    files.SetBaseDir(folder);
    files.SetTrap([](int error) -> TrapAnswer { Fail("disk error " + std::to_string(error) + " in the scratch folder"); });
    SetColourScheme(p, true);
    p.NoticePlacement = 5;
    p.PathPrefix = "";
    if (MakeFileName(p, typed, 1).empty()) Fail("the file name " + typed + " was not taken");
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    std::abort();
}

const std::string& ScratchFolder() {
    static const std::string path = [] {
        std::error_code ec;
        const std::string base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/mrvn-fuzz-XXXXXX";
        // mkdtemp replaces the six X's in place, so pattern must be writable and afterwards holds
        // the real path.
        if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a folder in " + base);
        return pattern;
    }();
    // Statics are destroyed in reverse order of construction: remover, built after path, can still
    // read it at exit.
    static const struct Remover {
        ~Remover() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } remover;
    return path;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets callers compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void EmptyFolder(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
}

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing here brings out a buffered write error that the destructor would swallow.
    if (!out.flush()) Fail("cannot write " + path);
}
