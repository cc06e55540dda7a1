// A fresh temporary folder (under TMPDIR, or /tmp), removed with everything in it when it goes,
// and helpers that look at its files straight on the host.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Whether a name of a folder is a file that the program removed while it held it open, which
// Windows without POSIX semantics (Wine among them) sets aside as .mrvn-removed-N until it is
// closed (host::RemoveOpen): not a name of the folder's.
inline bool SetAsideForRemoval(const std::string& name) {
#ifdef _WIN32
    return name.starts_with(".mrvn-removed-");
#else
    (void)name;
    return false;
#endif
}

// What Read gives for a file that is not there.
inline const std::string kMissing = "<missing>";

struct TempDir {
    std::string path;
    // A name that no other folder has: create_directory makes it only where nothing stood, so
    // two tests running at once never share one.
    TempDir() {
        const auto base = std::filesystem::absolute(std::filesystem::temp_directory_path());
        std::random_device seed;
        std::mt19937_64 pick(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate = base / ("mrvn-test-" + std::to_string(pick() % 1000000000000ULL));
            std::error_code ec;
            if (std::filesystem::create_directory(candidate, ec)) {
                const std::u8string generic = candidate.generic_u8string();
                path.assign(generic.begin(), generic.end());
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Native(path), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Host paths are UTF-8 strings, as the program's are; the file calls here take them as
    // such on every host (a plain string would be read in the ANSI code page on Windows).
    static std::filesystem::path Native(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
    static std::string Utf8(const std::filesystem::path& p) {
        const std::u8string u = p.u8string();
        return {u.begin(), u.end()};
    }

    std::string Host(const std::string& name) const { return path + "/" + name; }
    std::string Read(const std::string& name) const {
        std::ifstream in(Native(Host(name)), std::ios::binary);
        if (!in) return kMissing;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Native(Host(name)), std::ios::binary | std::ios::trunc) << bytes;
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(std::filesystem::symlink_status(Native(Host(name)))); }
    // The names in the folder, sorted, without files set aside for removal.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Native(path))) {
            names.push_back(Utf8(e.path().filename()));
            if (SetAsideForRemoval(names.back())) names.pop_back();
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};
