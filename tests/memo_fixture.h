// A new family on a folder of its own with the memo window open on one person/topic pair.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editing/MemoWindow.h"
#include "storage_fixture.h"

using MemoText = std::vector<std::string>;

// The 62 columns of a memo line on the page.
inline std::string PageLine(const std::string& text) { return text + std::string(62 - text.size(), ' '); }

struct MemoDesk {
    StorageProgram s;
    const TempDir& dir = s.dir;
    Harness& h = s.h;
    Program& p = s.p;

    // Ann Jones's family without a birth date, topics 61 to 64, the pair (1, 62) current.
    explicit MemoDesk(bool colour = true) {
        s.NewFamily("Ann Jones", "Female", "");
        SetColourScheme(p, colour);
        s.Topics(64);
        p.NoticePlacement = 4;
        Pair(1, 62);
    }
    void Pair(int person, int topic) {
        p.MemoPerson = static_cast<std::int16_t>(person);
        p.MemoTopic = static_cast<std::int16_t>(topic);
    }
    // Stores a memo for the current pair as a finished edit does.
    void Stored(const MemoText& lines) { s.Memo(p.MemoPerson, p.MemoTopic, lines); }

    // Opens the window and types the keys; returns whether the window was left (with ESC)
    // before the script ran out.
    bool Window(std::initializer_list<std::string> keys) {
        h.Keys(keys);
        try {
            MemoWindow(p);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }

    // Lines 1 to 16 as they stand in MemoLines, up to the last that is not empty.
    MemoText Lines() const {
        int last = 16;
        while (last >= 1 && p.Family.MemoLines[last].empty()) --last;
        return {&p.Family.MemoLines[1], &p.Family.MemoLines[1] + last};
    }
    // The memo the pair points at, as read back from the file.
    MemoText Reread() { return s.Lines(p.MemoPerson, p.MemoTopic); }
    std::int32_t Position() const { return p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic); }
    std::string Work() const { return dir.Read(kWorkName); }

    // The page's 16 text rows, as UTF-8.
    MemoText Page() const {
        MemoText rows;
        for (int row = 5; row <= 20; ++row) rows.push_back(h.Text(row, 9, 62));
        return rows;
    }
};

// A memo's lines as the page shows them: each padded to 62 columns, 16 rows.
inline MemoText PageOf(const MemoText& lines) {
    MemoText rows;
    for (int k = 0; k < 16; ++k) rows.push_back(PageLine(k < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k)] : ""));
    return rows;
}
