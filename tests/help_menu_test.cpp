// The help menu: its frame and items, the highlight that passes over the spacers, the pages,
// and the topic that stays highlighted for the rest of the run.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "Harness.h"
#include "help/HelpMenu.h"
#include "help/HelpTextTable.h"
#include "shell/MainMenu.h"
#include "shell/SetColourScheme.h"

namespace {

std::unique_ptr<Harness> Colour() {
    auto h = std::make_unique<Harness>();
    SetColourScheme(h->p, true);
    return h;
}

// Runs the help menu on a script; true when the menu was left (ESC), false when it was still
// waiting for a key at the end of the script.
bool RunHelp(Harness& h, std::initializer_list<std::string> keys) {
    h.Keys(keys);
    try {
        HelpMenu(h.p);
    } catch (const ScriptEnded&) {
        return false;
    }
    return true;
}

constexpr int kBar = AttrOf(7, 0);    // the highlight: BoxBg on BoxFg
constexpr int kItem = AttrOf(0, 7);   // the other items: BoxFg on BoxBg

int HighlightedRow(const Harness& h) {
    int found = 0;
    for (int row = 4; row <= 18; ++row)
        if (h.Attr(row, 15) == kBar) found = found ? -1 : row;
    return found;
}

std::string Padded(const std::string& utf8) { return utf8 + std::string(80 - cp437::FromUtf8(utf8).size(), ' '); }

const std::string kMenuStatus =
    Padded(" ■Help Menu       │ <ESC-Leave This Menu> <↕-Move> <ENTER-Get Info>");
const std::string kPageStatus = Padded(" ■Help Menu       │ <ESC/ENTER-Return to Previous Screen>");

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(HelpMenu, FirstOpeningHighlightsIntroduction) {
    auto h = Colour();
    h->p.Screen.Print("the screen before");
    EXPECT_FALSE(RunHelp(*h, {}));
    EXPECT_EQ(h->p.Screen.ClearCount(), 1);
    EXPECT_EQ(h->Row(1), std::string(80, ' '));
    EXPECT_EQ(h->Row(25), kMenuStatus);
    EXPECT_EQ(h->Text(2, 9, 38), "╔" + Repeat("═", 36) + "╗");
    EXPECT_EQ(h->Text(19, 9, 38), "║" + std::string(36, ' ') + "║");
    EXPECT_EQ(h->Text(20, 9, 38), "╚" + Repeat("═", 36) + "╝");

    const char* items[] = {" Introduction ", "  ", " Starting ", "  ", " Developing a File ", "  ",
                           " Tree Mode ", " Memo Mode ", " Match-Up Mode ", "  ",
                           " Examples of Memo Topics ", " Examples of Categories ", "  ",
                           " Exporting ", " Saving "};
    for (int row = 4; row <= 18; ++row) {
        const std::string item = items[row - 4];
        EXPECT_EQ(h->Text(row, 15, static_cast<int>(item.size()) + 1), item + " ") << row;
        EXPECT_EQ(h->Text(row, 14, 1), " ") << row;
    }
    // The bar covers the text and a blank on either side, nothing more.
    for (int col = 15; col <= 28; ++col) EXPECT_EQ(h->Attr(4, col), kBar) << col;
    EXPECT_EQ(h->Attr(4, 29), kItem);
    EXPECT_EQ(h->Attr(6, 15), kItem);
    EXPECT_EQ(h->p.Help.HelpPointerRow, 4);
    EXPECT_EQ(h->p.Help.HelpPageIndex, 0);
}

TEST(HelpMenu, UpAndDownPassOverTheSpacers) {
    const std::string D = KeyDown, U = KeyUp;
    const struct { std::initializer_list<std::string> keys; int row, page; const char* title; } cases[] = {
        {{D}, 6, 1, "To run 'Morventhalian'"},             // Introduction to Starting, over row 5
        {{D, D, D}, 10, 3, "The TREE MODE"},
        {{D, D, D, U}, 8, 2, "Build your file"},                // Tree Mode up to Developing a File
        {{D, D, D, D, D, D}, 14, 6, "Examples of MEMO TOPICS"},
        {{D, D, D, D, D, D, D, D}, 17, 8, "EXPORT selected"},
        {{U}, 4, 0, "'MORVENTHALIAN' is software"},        // at the top
        {{D, D, D, D, D, D, D, D, D, D}, 18, 9, "SAVE the file often"},  // at the bottom
        {{D, D, D, D, D, D, D, D, D, U, U, U, U, U, U, U, U, U}, 4, 0, "'MORVENTHALIAN'"},
        {{"x", KeyLeft, KeyF1, KeySpace}, 4, 0, "'MORVENTHALIAN'"},
    };
    for (const auto& c : cases) {
        auto h = Colour();
        RunHelp(*h, c.keys);
        EXPECT_EQ(h->p.Help.HelpPointerRow, c.row);
        EXPECT_EQ(h->p.Help.HelpPageIndex, c.page);
        EXPECT_EQ(HighlightedRow(*h), c.row);
        RunHelp(*h, {KeyEnter});
        EXPECT_NE(h->Row(1).find(c.title), std::string::npos) << c.row << ": " << h->Row(1);
    }
}

TEST(HelpMenu, PageShowsItsLinesOnAScreenOfItsOwn) {
    for (int page = 0; page < HelpPageCount; ++page) {
        auto h = Colour();
        for (int i = 0; i < page; ++i) h->Keys({KeyDown});
        RunHelp(*h, {KeyEnter});
        for (int row = 1; row <= 23; ++row) {
            const std::string_view item = HelpTextTable()[HelpMenuItems + page * HelpPageItems + row - 1];
            EXPECT_EQ(h->p.Screen.RowText(row), std::string(item) + std::string(80 - item.size(), ' '))
                << "page " << page << " row " << row;
            EXPECT_EQ(h->Attr(row, 1), AttrOf(7, 0));
        }
        EXPECT_EQ(h->Row(24), std::string(80, ' '));
        EXPECT_EQ(h->Row(25), kPageStatus);
    }
}

TEST(HelpMenu, AnyKeyLeavesAPageForTheMenu) {
    for (const std::string& key : {KeyEsc, KeyEnter, std::string("q"), KeyF8, KeyDown}) {
        auto h = Colour();
        EXPECT_FALSE(RunHelp(*h, {KeyDown, KeyEnter, key}));
        EXPECT_EQ(h->Row(25), kMenuStatus);
        EXPECT_EQ(h->Row(1), std::string(80, ' '));
        EXPECT_EQ(HighlightedRow(*h), 6);  // the key that left the page moved nothing
        EXPECT_TRUE(h->con.ScriptEmpty());
    }
}

TEST(HelpMenu, EscLeavesAndTheTopicStaysForTheNextOpening) {
    auto h = Colour();
    EXPECT_TRUE(RunHelp(*h, {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEsc, "x"}));
    EXPECT_FALSE(h->con.ScriptEmpty());  // nothing after ESC was read
    h->p.Screen.Cls();

    EXPECT_FALSE(RunHelp(*h, {"x"}));
    EXPECT_EQ(HighlightedRow(*h), 17);
    EXPECT_EQ(h->Text(17, 15, 11), " Exporting ");
    RunHelp(*h, {KeyEnter});
    EXPECT_NE(h->Row(1).find("EXPORT selected information"), std::string::npos);
}

TEST(HelpMenu, FromTheMainMenuAndBackToItDrawnAnew) {
    auto h = Colour();
    Program& p = h->p;
    p.View.Pointer = 3;  // a file has been worked on
    p.FamilyFileName = "JONES.MRV";
    StoreEntry(p, 0, " (saved)");
    auto menu = [&](std::initializer_list<std::string> keys) {
        h->Keys(keys);
        EXPECT_THROW(MainMenu(p), ScriptEnded);
    };

    menu({"h", KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEsc});
    EXPECT_EQ(p.Screen.ClearCount(), 3);  // the menu, the help, the menu again
    EXPECT_EQ(h->Row(1), Padded("   --> Last file was JONES.MRV (saved)"));
    EXPECT_EQ(h->Text(19, 10, 8), "H = HELP");
    EXPECT_EQ(h->Row(25), Padded(" ■ MORVENTHALIAN  │ Select an option and press the key..."));

    menu({"H"});
    EXPECT_EQ(h->Row(25), kMenuStatus);
    EXPECT_EQ(HighlightedRow(*h), 17);
}
