// Family files for the tests of the command line's exports, laid out by hand (HandFile) in a
// folder of their own, and the sample family of the build tree copied beside them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "storage_fixture.h"

#ifndef MRVN_SAMPLE_FILE
#error "MRVN_SAMPLE_FILE names the sample family of the build tree"
#endif

// A family with persons at the given slots (named "Person k"), topic 61 "Birth Date" and the
// view state of a new family: each test adds what it is about.
inline HandFile FamilyWith(const std::vector<int>& slots, int lastTopic = 61) {
    HandFile f(lastTopic);
    f.NewView();
    for (const int k : slots) f.Entry(k, "Person " + std::to_string(k));
    f.Entry(61, "Birth Date");
    return f;
}

// A memo's bytes as the family file holds them: lines ended by CR, the last by 127.
inline std::string MemoText(const std::vector<std::string>& lines) {
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) s += lines[i] + (i + 1 == lines.size() ? '\x7f' : '\r');
    return s;
}

struct FamilyFolder {
    TempDir dir;
    std::string Put(const std::string& name, const HandFile& f) const {
        dir.Write(name, f.bytes);
        return dir.Host(name);
    }
    std::string Sample() const {
        std::filesystem::copy_file(MRVN_SAMPLE_FILE, dir.Host("SAMPLE.MRV"));
        return dir.Host("SAMPLE.MRV");
    }
};

// The largest family a file can hold: every person, category and topic in use, and every memo
// 16 lines of 62 characters (11750 memos). Category 48 is "Male" and 49 "Female"; person k is
// marked in the first when k is odd and in the second when k is a multiple of 3, and in category
// j when k + j is even. The memo lines run through every byte value that a memo line can hold
// (all but 13 and 127, which end lines and memos), a line starting with spaces now and then.
inline char MaximalMemoByte(int person, int topic, int line, int i) {
    const int b = (person * 7 + topic * 3 + line * 11 + i) % 256;
    return static_cast<char>(b == 13 || b == 127 ? '@' : b);
}
inline std::string MaximalMemoLine(int person, int topic, int line) {
    std::string s;
    for (int i = 0; i < 62; ++i) s += MaximalMemoByte(person, topic, line, i);
    if ((person + topic + line) % 5 == 0) s.replace(0, 3, "   ");
    // The program's editor never stores a line's trailing spaces.
    while (!s.empty() && s.back() == ' ') s.back() = '.';
    return s;
}
inline HandFile MaximalFamily() {
    HandFile f(310);
    f.NewView();
    for (int k = -47; k <= 310; ++k)
        if (k != 0) f.Entry(k, (k < 0 ? "About " : IsPerson(k) ? "Person " : IsCategory(k) ? "Category " : "Topic ") + std::to_string(k < 0 ? -k : k));
    f.Entry(48, "Male");
    f.Entry(49, "Female");
    f.Cell(7, 47, 60);
    f.Cell(8, 47, 310);
    for (int k = 1; k <= 47; ++k) {
        if (k % 2 == 1) f.Cell(k, 48, -1);
        if (k % 3 == 0) f.Cell(k, 49, -1);
        for (int j = 50; j <= 60; ++j)
            if ((k + j) % 2 == 0) f.Cell(k, j, -1);
    }
    for (int k = 1; k <= 47; ++k)
        for (int t = 61; t <= 310; ++t) {
            std::vector<std::string> lines;
            for (int line = 1; line <= 16; ++line) lines.push_back(MaximalMemoLine(k, t, line));
            f.AddMemo(k, t, MemoText(lines));
        }
    return f;
}
