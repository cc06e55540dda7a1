// Finding the host file that a DOS name stands for. DOS names ignore case; the host's do not.
// Each part is matched against what the host directory holds, one directory at a time and
// afresh on every call, so that a file renamed or created behind the program's back is seen.
#pragma once

#include <string>

#include "platform/DosName.h"
#include "platform/HostFiles.h"
#include "platform/HostPath.h"

// How MatchInDirectory came to its answer: by looking up the exact spelling, by looking up the
// spelling in capitals, or by listing the directory.
enum class MatchedBy { Exact, UpperCase, Listing };

// The host entry a part names in `dir`: the entry spelt exactly like `part` if there is one,
// otherwise the first, in byte order, of those equal to it under ASCII case folding. Returns 0
// with `found` empty when nothing matches, or the errno of listing the directory. With `type`,
// also what the entry found is (links not followed; left as it was when nothing matches or the
// entry went meanwhile). The directory is listed only when neither the exact
// spelling nor the one in capitals (which, when there, is the first in byte order) is there;
// `how`, when given, tells which it was.
int MatchInDirectory(const std::string& dir, const std::string& part, std::string& found, host::Kind* type = nullptr,
                     MatchedBy* how = nullptr);

struct HostName {
    std::string Dir;    // the host directory that holds the last part
    std::string Path;   // Dir joined with the existing entry's spelling, or with the leaf as given
    bool Exists = false;
    host::Kind Type = host::Kind::Other;  // what the existing entry is (links not followed)
};

// The host folder that a name from the drive root starts in. With a drive root set (`driveRoot`
// not empty) every such name starts there, whatever its drive letter. Otherwise these are the
// host's own drives: on POSIX "/" for any letter; on Windows a drive letter means that drive
// ("C:/") and a bare leading separator the root of the current drive ("/").
std::string RootFolderOf(const DosName& name, const std::string& driveRoot, PathStyle style = kHostPathStyle);

// Resolves `name` from the drive root (RootFolderOf `root`) or `base` (all others).
// Returns 0, or ENOTDIR when a directory on the way is missing or is not a directory, or
// another errno of listing a directory. A missing last part is not an error here: Exists
// tells. A name without a last part gives Path equal to Dir and Exists false.
int ResolveOnHost(const std::string& root, const std::string& base, const DosName& name, HostName& out);
