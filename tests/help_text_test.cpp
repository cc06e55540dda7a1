// The help text table as text: the menu, the ten pages of 23 lines with their titles where they
// belong, and the lines that are fixed word for word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/HelpTextTable.h"
#include "platform/Cp437.h"

namespace {

// The 23 lines of a page, as UTF-8.
std::vector<std::string> Page(int page) {
    // The table holds the menu items first and then the pages one after another, so a page is
    // found by arithmetic alone. With 15 menu items and 23 lines to a page, page 2 starts at item
    // 15 + 2 * 23 = 61. subspan does not check its range, so page must stay between 0 and
    // HelpPageCount - 1.
    std::vector<std::string> lines;
    // The items are stored as code page 437 bytes, while the expected texts below are UTF-8
    // literals. Without this conversion every line that holds a rule character would compare
    // unequal.
    for (std::string_view item : HelpTextTable().subspan(HelpMenuItems + page * HelpPageItems, HelpPageItems))
        lines.push_back(cp437::ToUtf8(item));
    return lines;
}

// Compares whole lines, so the spaces that indent a line are part of what the caller must give.
bool PageHasLine(int page, const std::string& line) {
    for (const std::string& l : Page(page))
        if (l == line) return true;
    return false;
}

// Looks inside one line at a time. A phrase that the page breaks over two lines is not found, so
// the text asked for has to stand on a single line.
bool PageMentions(int page, const std::string& text) {
    for (const std::string& l : Page(page))
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The rule character takes three bytes in UTF-8, so the string is 240 bytes long for 80 columns.
// That is why it is put together in a loop: the fill constructor of std::string repeats a single
// char.
const std::string kRule = [] {
    std::string rule;
    for (int i = 0; i < 80; ++i) rule += "─";
    return rule;
}();

// Three example topics at columns 1, 27 and 56.
std::string TopicRow(const std::string& a, const std::string& b, const std::string& c) {
    // Pads by byte count, which equals columns as long as the topics are plain ASCII. "Education"
    // has 9 characters and gets 17 blanks, so the second topic begins at offset 26. The first
    // topic may be at most 26 long: the subtraction is unsigned and would wrap to a huge count.
    std::string row = a + std::string(26 - a.size(), ' ') + b;
    // The same padding up to offset 55. After "Education" and "Children" the row is 34 long and
    // gets 21 more blanks. A second topic longer than 29 characters would make this subtraction
    // wrap.
    return row + std::string(55 - row.size(), ' ') + c;
}

// The last line of both example pages. At exactly 80 characters it fills the screen row, so a
// longer wording would break the width limit checked for every item.
const std::string kClosing = "Every family is different.  Use some of these if they apply, or create your own.";

}  // namespace

TEST(HelpText, MenuItemsWithTheirSpacers) {
    const char* menu[] = {"Introduction", "", "Starting", "", "Developing a File", "", "Tree Mode",
                          "Memo Mode", "Match-Up Mode", "", "Examples of Memo Topics",
                          "Examples of Categories", "", "Exporting", "Saving"};
    // The index plus 4 is the screen row on which the help menu draws the item, so a failure at
    // index 14, "Saving", is reported as row 18. The empty strings are the spacers that the
    // highlight passes over.
    for (int i = 0; i < HelpMenuItems; ++i) EXPECT_EQ(HelpTextTable()[i], menu[i]) << "menu row " << i + 4;
}

// A title on the first line of every page also shows that each page before it has exactly
// 23 lines.
TEST(HelpText, EveryPageStartsWithItsTitle) {
    const char* titles[] = {
        "───────  'MORVENTHALIAN' is software to record and explore your family!  ───────",
        "─────  To run 'Morventhalian' on your computer, enter the command 'MRVN'.  ─────",
        "─────  Build your file by adding & revising NAMES, MEMOS, and MATCH-UPS.  ──────",
        "────────────  The TREE MODE develops a list of family members ──────────────────",
        "────────────  The MEMO MODE displays memos about family members.  ──────────────",
        "─────────  The MATCH-UP MODE shows patterns in your family system.  ────────────",
        "─────────────────────────  Examples of MEMO TOPICS  ────────────────────────────",
        "─────────────────────  Examples of MATCH-UP CATEGOREIS  ────────────────────────",
        "───────── EXPORT selected information to a printer or to a text file. ──────────",
        "─────  SAVE the file often.  Return to the Main Menu to exit the program.  ─────",
    };
    // One line too many or too few on a page shifts all later pages. If page 2 lost a line,
    // Page(3)[0] would be the second line of page 3, and the titles from there on would fail
    // together; the first failure points just past the page with the wrong length.
    for (int page = 0; page < HelpPageCount; ++page) EXPECT_EQ(Page(page)[0], titles[page]) << "page " << page;
}

TEST(HelpText, EveryItemIsPrintableAndFitsTheScreen) {
    // Runs over the whole table, menu included. Empty items pass both checks, as spacers and blank
    // lines must.
    for (std::size_t i = 0; i < HelpTextItems; ++i) {
        const std::string_view item = HelpTextTable()[i];
        // Measured on the stored bytes, where one byte is one screen column. The UTF-8 form would
        // count a rule of 80 columns as 240.
        EXPECT_LE(item.size(), 80u) << "item " << i;
        // The cast matters where char is signed: the rule character is byte 196 and would
        // otherwise compare as -60 and fail. Values below 32 are control codes.
        for (char c : item) EXPECT_GE(static_cast<unsigned char>(c), 32) << "item " << i << ": " << cp437::ToUtf8(item);
    }
}

TEST(HelpText, FixedLinesWordForWord) {
    const struct { int page; const char* line; } lines[] = {
        {2, "NAMES - Up to 47 names of three generations of family members or other important"},
        {2, "        topic.  YOU create up to 250 topics; explore any area of interest."},
        {2, "            create.  Observe family patterns in up to 13 categories."},
        {2, "NOTE -- To explore further generations, start a new file for each grandparent!"},
        {3, "  Yourself/Siblings  --  Each Parent/Siblings  --  Each Grandparent/Siblings"},
        {4, "250 topics; enter whatever you wish."},
        {4, "for each name/topic link, so there can be a maximum of 11750 memos!  Notice that"},
        {5, "  NOTE -- At times, you may press <F6> to see match-ups meeting DOUBLE criteria."},
        {8, "Press <F9> to select and export some of your family information.  Choose:"},
        {8, "  --> 'Printer #1' refers to 'LPT1:' and 'Printer #2' refers to 'LPT2:'."},
        {8, "  --> The extension '.TXT' is added to the name of any new text file you enter."},
        {8, "      Do not specify an extension when entering the name of a new text file."},
        {8, "The list might be huge!  While exporting, you may press <ESC> to cancel."},
        {9, "'Morventhalian' uses these DOS FILE TYPES:"},
    };
    // The position on the page is left open, so a line may move up or down within its page, but
    // its wording and indentation may not change.
    for (const auto& l : lines) EXPECT_TRUE(PageHasLine(l.page, l.line)) << "page " << l.page << ": " << l.line;

    for (int page : {0, 1, 2, 8, 9}) EXPECT_TRUE(PageHasLine(page, kRule)) << "no rule on page " << page;
}

TEST(HelpText, QuotedWordsAndKeys) {
    const struct { int page; const char* text; } quoted[] = {
        {0, "\"Family of Origin\""}, {0, "Commands:"}, {0, "<F1>"}, {0, "'NOTICE'"}, {0, "Text:"},
        {0, "<ESC>"}, {0, "<ENTER>"}, {0, "<INSERT>"}, {0, "--> Insert Mode"}, {0, "--> Overwrite Mode"},
        {1, "<Y>"}, {1, "<N>"}, {1, "otherwise some"}, {1, "may seem to be invisible"}, {1, "To BEGIN:"},
        {1, "MAIN MENU"}, {1, "To EXPORE:"}, {1, "'Retrieve an EXISTING file'"}, {1, "<E>"}, {1, "'SAMPLE'"},
        {3, "<F8>"}, {3, "'TREE MODE'"}, {3, "<F3>"}, {3, "<F2>"}, {3, "<TAB>"},
        {4, "<F8>"}, {4, "'MEMO MODE'"}, {4, "TOPICS"}, {4, "<TAB>"}, {4, "<F2>"}, {4, "<F3>"}, {4, "<F4>"},
        {4, "<ENTER>"}, {4, "<F5>"},
        {5, "<F8>"}, {5, "'MATCH-UP MODE'"}, {5, "CATEGORIES"}, {5, "<TAB>"}, {5, "<F2>"}, {5, "<F3>"},
        {5, "<F4>"}, {5, "<ENTER>"}, {5, "INDEX"}, {5, "HIGHLIGHTED"}, {5, "<SPACE>"}, {5, "'College Graduate'"},
        {8, "'Graphical Family Tree'"}, {8, "'List"}, {8, "'Memos'"}, {8, "'Match-Ups'"}, {8, "'Printer'"},
        {8, "'Text File'"}, {8, "<ENTER>"}, {8, "<F7>"}, {8, "MRVN_LPT1"}, {8, "MRVN_LPT2"},
        {9, "<F10>"}, {9, "<S>"}, {9, "SAVE & EXIT"}, {9, "<R>"}, {9, "SAVE & RESUME"}, {9, ".MRV"},
        {9, ".BAK"}, {9, ".TXT"}, {9, "'(DELETE!.ME)'"},
    };
    // Only the quoted piece is fixed here, in its exact upper and lower case; the sentence around
    // it can be reworded. A key listed for several pages must be mentioned on each of them.
    for (const auto& q : quoted) EXPECT_TRUE(PageMentions(q.page, q.text)) << "page " << q.page << ": " << q.text;
}

// The two pages of examples are fixed line by line, up to the empty line below the title.
TEST(HelpText, ExamplePagesLineByLine) {
    // The title is taken from the page itself, so this comparison says nothing about it; the title
    // test covers that. The 23 entries put the topic rows at indexes 8 to 16 and the closing line
    // at 22.
    std::vector<std::string> topics = {
        Page(6)[0], "", "    (Topics relate to written entries of a few words, or possibly a memo)",
        "", "", "", "", "",
        TopicRow("Education", "Children", "Description of Home"),
        TopicRow("Travels", "Spouse(s)", "Burial"),
        TopicRow("Place of Birth", "Medical History", "Desires or Fears"),
        TopicRow("Date of Death", "Major Illnesses/Injuries", "Native Language"),
        TopicRow("Cause of Death", "Occupation", "Ethnic Heritage"),
        TopicRow("Astrological Sign", "Eating Patterns", "Favorite Saying"),
        TopicRow("Public Service", "Favorite Recipe", "How We Interacted"),
        TopicRow("Hobbies", "Alcohol or Drug Use", "Social Causes"),
        TopicRow("Religious Groups", "Notable Possessions", "Raison D'Etre"),
        "", "", "", "", "", kClosing,
    };
    EXPECT_EQ(Page(6), topics);
    // Checks the columns on the real page with plain numbers, independently of the padding in
    // TopicRow. find counts from 0, so 26 is column 27.
    EXPECT_EQ(Page(6)[8].find("Children"), 26u);
    EXPECT_EQ(Page(6)[8].find("Description of Home"), 55u);

    // One category to a line from column 1, so no padding helper is needed. Single categories
    // stand at indexes 5 to 11 and the groups of alternatives at 13 to 19, with an empty line
    // between them.
    std::vector<std::string> categories = {
        Page(7)[0], "", "           (Categories relate to 'TRUE' or 'FALSE' associations)", "", "",
        "Lived Past 70", "College Graduate", "Smoker", "Ex-Smoker", "Athlete", "Rural Lifestyle",
        "Nobel Prize Winner", "",
        "Irish / Guatamalan / Chinese / etc.", "Speaks French / Russian / Swahili / etc.",
        "Sagittarius / Capricorn / Aquarius / etc.", "Heart Disease / Cancer / Alcoholism / etc.",
        "Farmer / Doctor / Teacher /etc.", "Catholic / Jewish / Buddhist / etc.",
        "Divorced / Never Married / 40 Year Marriage / etc.", "", "", kClosing,
    };
    EXPECT_EQ(Page(7), categories);
}
