// A program on the headless console, in a fresh temporary folder, with a clock the test sets and
// both printer ports off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Cp437.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "TempDir.h"

struct Harness {
    // The folder is made here and removed with the harness.
    Harness() : ownDir(std::make_unique<TempDir>()), dir(*ownDir) { files.SetBaseDir(dir.path); }
    // A second program on the folder of another harness (or of a TempDir of the test), which
    // must outlive this one.
    explicit Harness(const TempDir& shared) : dir(shared) { files.SetBaseDir(dir.path); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    std::unique_ptr<TempDir> ownDir;  // null when the folder is shared
    const TempDir& dir;               // the base directory of `files`
    HeadlessConsole con;
    Files files;
    double now = 36000.0;   // 10 o'clock
    double clockStep = 0;   // how far each reading of the clock moves it on
    Clock clock{[this] {
        const double t = now;
        now += clockStep;
        return t;
    }};
    Printer printer;  // default settings: both ports off (a test may point one at a file)
    Program p{con, files, clock, printer};

    // Each text is typed key by key; a text that starts with a zero byte is one extended key.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) {
            if (!k.empty() && k[0] == '\0') con.Push(k);
            else
                for (char c : k) con.Push(std::string(1, c));
        }
    }
    // A screen row as UTF-8, for readable comparisons.
    std::string Row(int row) const { return cp437::ToUtf8(p.Screen.RowText(row)); }
    // Part of a row, from column `col`, `len` characters, as UTF-8.
    std::string Text(int row, int col, int len) const {
        return cp437::ToUtf8(p.Screen.RowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(len)));
    }
    int Attr(int row, int col) const { return p.Screen.AttrAt(row, col); }
};

// Attribute byte of a foreground on a background.
constexpr int AttrOf(int fg, int bg) { return (fg & 15) | (bg << 4) | ((fg & 16) ? 0x80 : 0); }
