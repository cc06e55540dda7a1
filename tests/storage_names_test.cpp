#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "storage/CheckFileName.h"
#include "storage/IsDeviceName.h"
#include "storage/MakeFileName.h"

namespace {

// What the file name step makes of a typed text: the prefix up to the last separator, then
// the bare name completed for a family file (kind 1) or an export text file (kind 2).
struct Typed {
    int split;
    std::string result;
};

Typed TypeName(Program& p, const std::string& text, int kind) {
    const int split = CheckFileName(text);
    if (split < 0) return {split, ""};
    p.PathPrefix.clear();
    for (char c : text.substr(0, static_cast<std::size_t>(split)))
        p.PathPrefix += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return {split, MakeFileName(p, std::string_view(text).substr(static_cast<std::size_t>(split)), kind)};
}

}  // namespace

TEST(StorageFileNames, TypedNamesAreCheckedAndCompleted) {
    const struct {
        const char* text;
        int kind;
        int split;           // CheckFileName: -1 a character refused, else the last separator
        const char* result;  // MakeFileName: "" refused
    } cases[] = {
        {"jones", 1, 0, "JONES.MRV"},
        {"a:\\kin\\jones.mrv", 1, 7, "JONES.MRV"},
        {"jones.txt", 1, 0, ""},      // wrong extension for a family
        {"jones.txt", 2, 0, "JONES.TXT"},
        {"jones.mrv", 2, 0, ""},      // wrong extension for an export
        {"Jones.Mrv", 1, 0, "JONES.MRV"},
        {"abcdefghi", 1, 0, ""},      // nine letters and no extension
        {"abcdefgh", 1, 0, "ABCDEFGH.MRV"},
        {"abcdefghi.mrv", 1, 0, "ABCDEFGHI.MRV"},
        {"con", 1, 0, ""},
        {"aux.mrv", 1, 0, ""},
        {"clock$", 1, 0, ""},
        {"prn", 1, 0, ""},
        {"nul.txt", 2, 0, ""},
        {"jo nes", 1, -1, ""},
        {"jo+nes", 1, -1, ""},
        {"jo_nes", 1, -1, ""},
        {"jo^nes", 1, -1, ""},
        {"c:\\k*n\\jones", 1, -1, ""},  // refused wherever the character stands
        {"a-b", 1, 0, "A-B.MRV"},
        {"(x)", 1, 0, "(X).MRV"},
        {"{y}", 1, 0, "{Y}.MRV"},
        {"#1!", 1, 0, "#1!.MRV"},
        {"c:\\kin\\", 1, 7, ""},       // the name part is empty
        {"kin/sub:x", 1, 8, "X.MRV"},  // the last of / : and \ ends the prefix
        {"", 1, 0, ""},
        {".mrv", 1, 0, ".MRV"},        // the extension alone passes with an empty base
        {"x.mrv", 2, 0, ""},
        {"jo.nes", 1, 0, ""},          // a full stop asks for the extension at the end
        {"a\x82.mrv", 1, -1, ""},      // codes from 127 up
    };
    for (const auto& c : cases) {
        Harness h;
        const Typed t = TypeName(h.p, c.text, c.kind);
        EXPECT_EQ(t.split, c.split) << c.text;
        EXPECT_EQ(t.result, c.result) << c.text << " kind " << c.kind;
    }
}

TEST(StorageFileNames, FamilyNamesGiveTheBackupAndWorkFileNames) {
    const struct {
        const char* text;
        const char* family;
        const char* work;
        const char* backup;
    } cases[] = {
        {"jones", "JONES.MRV", "(DELETE!.ME)", "JONES.BAK"},
        {"a:\\kin\\jones.mrv", "A:\\KIN\\JONES.MRV", "A:\\KIN\\(DELETE!.ME)", "A:\\KIN\\JONES.BAK"},
    };
    for (const auto& c : cases) {
        Harness h;
        TypeName(h.p, c.text, 1);
        EXPECT_EQ(h.p.FamilyFileName, c.family);
        EXPECT_EQ(h.p.WorkFileName, c.work);
        EXPECT_EQ(h.p.BackupFileName, c.backup);
    }
    // Export names and refused names leave the family's names alone.
    Harness h;
    TypeName(h.p, "jones", 1);
    TypeName(h.p, "other.txt", 2);
    TypeName(h.p, "con", 1);
    EXPECT_EQ(h.p.FamilyFileName, "JONES.MRV");
}

// The device names of either host, whatever this one is: COM1 to COM9 and LPT1 to LPT9 name a
// port on Windows alone, where any extension still names the port; the names of every host are
// devices on both.
TEST(StorageFileNames, DeviceNamesOfEachHost) {
    const struct {
        const char* base;
        bool posix, windows;
    } cases[] = {
        {"CON", true, true},   {"CLOCK$", true, true}, {"COM", true, true},    {"LPT", true, true},
        {"COM1", false, true}, {"COM9", false, true},  {"LPT1", false, true},  {"LPT9", false, true},
        {"COM0", false, false}, {"LPT10", false, false}, {"COM1X", false, false}, {"XCOM1", false, false},
        {"CONX", false, false}, {"JONES", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDeviceName(c.base, PathStyle::Posix), c.posix) << c.base;
        EXPECT_EQ(IsDeviceName(c.base, PathStyle::Windows), c.windows) << c.base;
    }
    // The typed name as this host completes it.
    for (const char* typed : {"com1", "lpt2.mrv", "Com9.MRV"}) {
        Harness h;
        const bool refused = kHostPathStyle == PathStyle::Windows;
        EXPECT_EQ(TypeName(h.p, typed, 1).result.empty(), refused) << typed;
    }
    Harness h;
    EXPECT_EQ(TypeName(h.p, "lpt1.txt", 2).result, kHostPathStyle == PathStyle::Windows ? "" : "LPT1.TXT");
}
