// A program in a fresh temporary folder with the disk error trap installed, and helpers that
// read and write the folder's files directly, set up a new family as the new-file dialog leaves
// it, and build family files byte by byte from the layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "shell/DiskErrorTrap.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/AppendMemo.h"
#include "storage/CreateWorkFile.h"
#include "storage/LoadMemoLines.h"
#include "storage/MakeFileName.h"

inline const std::string kWorkName = "(DELETE!.ME)";

// Program-wide state on a folder of its own (the harness's), as the shell sets it up.
struct StorageProgram {
    Harness h;
    Program& p = h.p;
    const TempDir& dir = h.dir;

    StorageProgram() { Prepare(); }
    // A second program on the folder of another (see Harness).
    explicit StorageProgram(const TempDir& shared) : h(shared) { Prepare(); }

    // The disk error trap, the colours, and the file names of JONES.
    void Prepare() {
        h.files.SetTrap([this](int e) { return DiskErrorTrap(p, e); });
        SetColourScheme(p, true);
        p.NoticePlacement = 5;
        Name("JONES");
    }

    // The typed file name, as the dialog passes it on (no directory part here).
    void Name(const std::string& typed) {
        p.PathPrefix = "";
        MakeFileName(p, typed, 1);
    }

    // A new family as the new-file dialog leaves it: the work file created, the birth date as
    // the subject's first memo, the starting tree, and the view state loaded by the shell.
    void NewFamily(const std::string& name, const std::string& sex, const std::string& birthDate) {
        CreateWorkFile(p);
        ASSERT_EQ(p.LastError, 0);
        if (!birthDate.empty()) {
            ASSERT_TRUE(p.Disk.WriteBlock(p.WorkFile, 1, birthDate + '\x7f'));
            ASSERT_TRUE(p.Disk.Flush(p.WorkFile));
            p.Family.MemoPositionTable(1, 61) = -1;
        }
        for (int k = -47; k <= -2; ++k) StoreEntry(p, k, "Family member");
        StoreEntry(p, 1, name);
        StoreEntry(p, -1, "Subject");
        for (int k : {10, 19}) StoreEntry(p, k, "Name of Parent"), StoreEntry(p, -k, "Parent");
        for (int k : {28, 33, 38, 43}) StoreEntry(p, k, "Name of Grandparent"), StoreEntry(p, -k, "Grandparent");
        if (!sex.empty()) p.Family.MatchGrid(1, 48) = -1;
        StoreEntry(p, 48, sex.empty() ? "[ revise this text ]" : sex);
        StoreEntry(p, 61, "Birth Date");
        const int start[] = {1, 48, 61, 1, 48, 61, 48, 61};
        for (int row = 1; row <= 8; ++row) p.Family.MatchGrid(row, 47) = static_cast<std::int16_t>(start[row - 1]);
        p.Family.MatchGrid(47, 47) = 25954;
        LoadViewState(p);
    }

    // Adds topics up to `last` (entries "Topic t").
    void Topics(int last) {
        for (int t = p.View.LastTopic + 1; t <= last; ++t) StoreEntry(p, t, "Topic " + std::to_string(t));
        p.View.LastTopic = static_cast<std::int16_t>(last);
    }

    // Writes a memo as the memo editor does on Ctrl+End: lines 1 to 16, then AppendMemo.
    void Memo(int person, int topic, const std::vector<std::string>& lines) {
        for (int k = 0; k <= 17; ++k) p.Family.MemoLines[k].clear();
        for (std::size_t k = 0; k < lines.size(); ++k) p.Family.MemoLines[static_cast<int>(k) + 1] = lines[k];
        p.MemoPerson = static_cast<std::int16_t>(person);
        p.MemoTopic = static_cast<std::int16_t>(topic);
        AppendMemo(p);
    }

    // The lines of a memo as LoadMemoLines reads them, up to the last one that is not empty.
    std::vector<std::string> Lines(int person, int topic) {
        p.MemoPosition = p.Family.MemoPositionTable(person, topic);
        LoadMemoLines(p);
        int last = 16;
        while (last >= 1 && p.Family.MemoLines[last].empty()) --last;
        return {&p.Family.MemoLines[1], &p.Family.MemoLines[1] + last};
    }
};

// A family file written out by hand from the layout: section 1 the grid (48 rows of 14 16-bit
// cells, columns 47 to 60), section 2 the entries -47 to N of 23 bytes at 1344 + 23 (k + 47),
// section 3 the 32-bit positions of persons 1..47 by topics 61..N, section 4 the memo texts.
struct HandFile {
    int n;
    std::string bytes;

    explicit HandFile(int lastTopic) : n(lastTopic) {
        bytes.assign(static_cast<std::size_t>(1344 + 23 * (n + 48) + 188 * (n - 60)), '\0');
        for (int k = -47; k <= n; ++k) Entry(k, "");
        Cell(8, 47, static_cast<std::int16_t>(n));
        Cell(47, 47, 25954);
    }
    void Put16(std::size_t at, std::int16_t v) {
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
    }
    void Put32(std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    void Cell(int r, int j, std::int16_t v) { Put16(static_cast<std::size_t>(28 * r + 2 * (j - 47)), v); }
    void Entry(int k, const std::string& text) {
        std::string t = text;
        t.resize(23, ' ');
        bytes.replace(static_cast<std::size_t>(1344 + 23 * (k + 47)), 23, t);
    }
    std::size_t PositionsAt() const { return static_cast<std::size_t>(1344 + 23 * (n + 48)); }
    std::size_t PositionAt(int person, int topic) const {
        return PositionsAt() + static_cast<std::size_t>(4 * ((person - 1) * (n - 60) + (topic - 61)));
    }
    void Position(int person, int topic, std::int32_t v) { Put32(PositionAt(person, topic), v); }
    // Appends a memo's bytes to section 4 and points the pair at them.
    void AddMemo(int person, int topic, const std::string& encoded) {
        Position(person, topic, static_cast<std::int32_t>(bytes.size() + 1));
        bytes += encoded;
    }
    // The view state of a new family in rows 1 to 8, 12 and 14 of column 47.
    void NewView() {
        const int start[] = {1, 48, 61, 1, 48, 61, 48};
        for (int row = 1; row <= 7; ++row) Cell(row, 47, static_cast<std::int16_t>(start[row - 1]));
    }
};

// The file of a new family, from the layout, as its first save writes it.
inline HandFile NewFamilyFile(const std::string& name, const std::string& sex, const std::string& birthDate) {
    HandFile f(61);
    f.NewView();
    for (int k = -47; k <= -2; ++k) f.Entry(k, "Family member");
    f.Entry(1, name);
    f.Entry(-1, "Subject");
    for (int k : {10, 19}) f.Entry(k, "Name of Parent"), f.Entry(-k, "Parent");
    for (int k : {28, 33, 38, 43}) f.Entry(k, "Name of Grandparent"), f.Entry(-k, "Grandparent");
    if (!sex.empty()) f.Cell(1, 48, -1);
    f.Entry(48, sex.empty() ? "[ revise this text ]" : sex);
    f.Entry(61, "Birth Date");
    if (!birthDate.empty()) f.AddMemo(1, 61, birthDate + '\x7f');
    return f;
}
