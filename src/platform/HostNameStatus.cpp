/*
 * Turns host status lookups into yes-or-no answers, where any failed lookup means false.
 */
#include "platform/HostNameStatus.h"

#include "platform/HostFiles.h"

bool SameHostFile(const std::string& a, const std::string& b) {
    host::Status sa, sb;
    // Identities are compared only after both lookups succeed, since two unfilled ones would be
    // equal.
    return host::StatusOfName(nullptr, a, true, sa) == 0 && host::StatusOfName(nullptr, b, true, sb) == 0 && sa.Id == sb.Id;
}

bool HostIsFolder(const std::string& path) {
    host::Status st;
    return host::StatusOfName(nullptr, path, true, st) == 0 && st.Type == host::Kind::Directory;
}

bool HostNameExists(const std::string& path) {
    host::Status st;
    return host::StatusOfName(nullptr, path, false, st) == 0;
}
