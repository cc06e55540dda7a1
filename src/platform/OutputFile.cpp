/*
 * Writes a file under a random temporary name and renames it into place at the end. The calls must
 * run Create, then Write as often as needed, then Commit, since Write and Commit return EBADF
 * while no file is open. Once Commit has dealt with the temporary name it clears it, which tells
 * the destructor that nothing is left to remove.
 */
#include "platform/OutputFile.h"

#include <cerrno>
#include <random>

#include "platform/HostFiles.h"
#include "platform/HostPath.h"

OutputFile::~OutputFile() {
    host::Close(file_);
    if (!temp_.empty()) host::Remove(nullptr, temp_);
}

int OutputFile::Create() {
    const std::string folder = FolderOf(path_), leaf = LeafOf(path_);
    if (leaf.empty() || leaf == "." || leaf == "..") return EISDIR;
    std::random_device seed;
    std::mt19937 pick(seed());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = InFolder(folder, "." + leaf + ".");
        for (int k = 0; k < 6; ++k) name += kLetters[pick() % (sizeof kLetters - 1)];
        host::File file = host::kNoFile;
        const int e = host::Open(nullptr, name, host::kWrite | host::kNew | host::kNoFollow, 0666, file);
        if (e == 0) {
            file_ = file;
            written_ = 0;
            temp_ = std::move(name);
            return 0;
        }
        // Only a taken name leads to another draw, up to 100 in all; other errors end the search
        // at once.
        if (e != EEXIST) return e;
    }
    return EEXIST;
}

int OutputFile::Write(std::string_view bytes) {
    if (file_ == host::kNoFile) return EBADF;
    while (!bytes.empty()) {
        std::size_t n = 0;
        if (const int e = host::WriteAt(file_, written_, bytes.data(), bytes.size(), n)) return e;
        // A write that succeeds but takes nothing would repeat forever, so it counts as a full
        // disk.
        if (n == 0) return ENOSPC;
        written_ += static_cast<std::int64_t>(n);
        bytes.remove_prefix(n);
    }
    return 0;
}

int OutputFile::Commit(bool replace, bool durable) {
    if (file_ == host::kNoFile) return EBADF;
    int e = 0;
    if (replace) {
        // A plain file that is replaced hands its permissions on to the new one.
        host::Status old;
        if (host::StatusOfName(nullptr, path_, false, old) == 0 && old.Type == host::Kind::File)
            e = host::SetPermissions(file_, old.Permissions & 0777);
    }
    // Syncing before the rename keeps a crash from leaving the final name on data that never
    // reached the disk.
    if (e == 0 && durable) e = host::SyncFile(file_);
    // The file is closed even after an earlier failure, whose error then outranks that of the
    // close.
    if (const int closed = host::Close(file_); e == 0) e = closed;
    file_ = host::kNoFile;
    if (e == 0) e = replace ? host::Rename(nullptr, temp_, path_) : host::RenameNoReplace(temp_, path_);
    if (e != 0) {
        host::Remove(nullptr, temp_);
        temp_.clear();
        return e;
    }
    temp_.clear();
    // Windows cannot sync a folder: its renames are written through instead.
    return durable ? host::SyncFolderAt(FolderOf(path_)) : 0;
}
