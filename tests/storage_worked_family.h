// A family saved and being worked on again, for the save tests: memos in the family file,
// revisions and new memos in the work file.
#pragma once

#include <string>
#include <vector>

#include "storage/FileMenu.h"
#include "storage/SaveFamilyFile.h"
#include "storage_fixture.h"

using Lines = std::vector<std::string>;

// A memo line of 60 characters that says which pair and which version it belongs to.
inline std::string Line(int person, int topic, int version, int k) {
    std::string s = "p" + std::to_string(person) + " t" + std::to_string(topic) + " v" + std::to_string(version) +
                    " line " + std::to_string(k) + " ";
    s.resize(60, static_cast<char>('a' + (person + topic + k) % 26));
    return s;
}
inline Lines MemoText(int person, int topic, int version, int lines) {
    Lines out;
    for (int k = 1; k <= lines; ++k) out.push_back(Line(person, topic, version, k));
    return out;
}

// A family that has been saved and is being worked on again: memos in the family file
// and revisions and new memos in the work file.
inline void WorkedOnFamily(StorageProgram& s, int lastTopic, int lines, int step = 2) {
    s.NewFamily("Ann Jones", "Female", "1 May 1960");
    s.Topics(lastTopic);
    for (int person = 1; person <= 47; ++person)
        for (int t = 62; t <= lastTopic; t += step) s.Memo(person, t, MemoText(person, t, 1, lines));
    // Saved twice, so that a backup is there to be replaced.
    for (int save = 1; save <= 2; ++save) {
        s.h.Keys({"r", "k"});
        FileMenu(s.p);
        ASSERT_EQ(s.p.LastError, 0);
        ASSERT_NE(s.p.WorkFile, 0);
    }
    for (int person = 1; person <= 47; person += 3) {
        s.Memo(person, 62, MemoText(person, 62, 2, lines));  // revised
        s.Memo(person, 63, MemoText(person, 63, 2, lines));  // new
    }
    StoreEntry(s.p, 5, "A sister");
}

// The family file before and after a save of WorkedOnFamily, from a save without faults, the
// work file and the backup before it.
struct Reference {
    std::string before, after, work, backup;
};
inline Reference SaveWithoutFaults(int lastTopic, int lines, int step = 2) {
    StorageProgram s;
    WorkedOnFamily(s, lastTopic, lines, step);
    Reference r{s.dir.Read("JONES.MRV"), "", s.dir.Read(kWorkName), s.dir.Read("JONES.BAK")};
    SaveFamilyFile(s.p);
    EXPECT_EQ(s.p.LastError, 0);
    r.after = s.dir.Read("JONES.MRV");
    return r;
}

inline bool AllSpaces(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

