// A new file on a host path that gets its name only once all of it is written. It is written
// under a temporary name of its own beside the final one (".NAME.XXXXXX"), so that the final
// name never holds a part of it, and a file that fails or is abandoned leaves nothing behind.
// Without `replace` an existing name of any kind (a file, a link, a directory) is never
// replaced, not even one that appears while the file is being written; with it, the name is
// replaced in one step (a symbolic link itself, never the file it leads to) and a plain file's
// permissions stay as they were.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class OutputFile {
public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    // The temporary file is removed unless Commit put it in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the temporary file (readable and writable as the host gives new files). 0, or the
    // errno of the failure.
    int Create();
    // Appends the bytes; 0 or the errno (ENOSPC for a write that the host took only part of).
    int Write(std::string_view bytes);
    // Gives the file its final name: with `durable`, the bytes and the folder's entry are
    // synced to the disk first and after. 0, or the errno (EEXIST: the name is taken and
    // `replace` was not given); the temporary file is gone either way.
    int Commit(bool replace, bool durable);

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string temp_;
    std::intptr_t file_ = -1;  // the temporary file while it is open (host::File)
    std::int64_t written_ = 0;
};
