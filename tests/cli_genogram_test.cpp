// mrvn genogram: where the layout puts persons and lines, and how --category names a category.
// (xmllint and rsvg-convert judge the SVG itself in tests/judges/.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/GenogramCommand.h"
#include "cli/GenogramLayout.h"
#include "cli/LinkFamilyGroups.h"
#include "cli/CommandFamily.h"
#include "cli_command.h"
#include "cli_family.h"

namespace {

struct Drawn {
    std::map<int, GenogramPlace> at;
    std::vector<GenogramLine> lines;
    GenogramLayout layout;
};

Drawn Draw(const HandFile& file) {
    FamilyFolder folder;
    std::ostringstream out, err;
    CommandRun run{out, err};
    const auto family = ReadFamilyForCommand(run, "genogram", folder.Put("F.MRV", file));
    EXPECT_NE(family, nullptr) << err.str();
    Drawn d;
    if (!family) return d;
    d.layout = LayOutGenogram(LinkFamilyGroups(family->P.Family));
    for (const GenogramPlace& g : d.layout.Places) d.at[g.Slot] = g;
    d.lines = d.layout.Lines;
    return d;
}

bool HasLine(const Drawn& d, const std::string& kind, int x1, int y1, int x2, int y2) {
    return std::ranges::any_of(d.lines, [&](const GenogramLine& l) {
        return l.Kind == kind && ((l.X1 == x1 && l.Y1 == y1 && l.X2 == x2 && l.Y2 == y2) || (l.X1 == x2 && l.Y1 == y2 && l.X2 == x1 && l.Y2 == y1));
    });
}

// Where a family's children hang: the height of the line that they hang from and its ends,
// which every child's own line reaches (for a lone child, a point above it). False when the
// children do not hang from one line.
bool Hanging(const Drawn& d, const std::vector<int>& children, int& y, int& from, int& to) {
    const auto top = [&](int c) { return d.at.at(c).Y - GenogramLayout::Symbol / 2 - (c == 1 ? GenogramLayout::SubjectFrame : 0); };
    const auto childLine = [&](int c, int from) { return HasLine(d, "child", d.at.at(c).X, from, d.at.at(c).X, top(c)); };
    y = -1;
    for (const GenogramLine& l : d.lines)
        if (std::string(l.Kind) == "child" && l.X1 == d.at.at(children.front()).X && l.Y2 == top(children.front()) && l.Y1 < l.Y2) y = l.Y1;
    from = to = d.at.at(children.front()).X;
    for (const GenogramLine& l : d.lines) {
        if (std::string(l.Kind) != "sibship" || l.Y1 != y || l.Y2 != y) continue;
        const int lo = std::min(l.X1, l.X2), hi = std::max(l.X1, l.X2);
        if (lo <= from && from <= hi) from = lo, to = hi;
    }
    return std::ranges::all_of(children, [&](int c) { return from <= d.at.at(c).X && d.at.at(c).X <= to && childLine(c, y); });
}

// The picture tells the family's structure: generations in rows with the grandparents at the
// top; partners side by side, the first parent on the left, joined by a partner line; children
// on a sibship line that the line from the middle of their parents' partner line reaches; a
// grandparent's brothers and sisters on a line of their own; nobody overlapping anybody, and
// everything inside the picture.
void ExpectGenogramStructure(const HandFile& file, const std::vector<int>& slots) {
    const Drawn d = Draw(file);
    std::vector<int> placed;
    for (const auto& [k, g] : d.at) placed.push_back(k);
    EXPECT_EQ(placed, slots);

    const auto row = [&](int k) { return GroupOf(k) == 0 ? 2 : GroupOf(k) <= 2 ? 1 : 0; };
    for (const auto& [a, ga] : d.at) {
        for (const auto& [b, gb] : d.at) {
            if (row(a) < row(b)) {
                EXPECT_LT(ga.Y, gb.Y) << a << " above " << b;
            } else if (row(a) == row(b)) {
                EXPECT_EQ(ga.Y, gb.Y);
                if (a != b) {
                    EXPECT_GE(std::abs(ga.X - gb.X), GenogramLayout::Cell) << a << " and " << b << " overlap";
                }
            }
        }
        EXPECT_GE(ga.X - GenogramLayout::Cell / 2, 0);
        EXPECT_LE(ga.X + GenogramLayout::Cell / 2, d.layout.Width);
        EXPECT_LE(ga.Y + GenogramLayout::Symbol, d.layout.Height);
    }
    for (const GenogramLine& l : d.lines) {
        for (const int x : {l.X1, l.X2}) EXPECT_TRUE(x >= 0 && x <= d.layout.Width) << l.Kind;
        for (const int y : {l.Y1, l.Y2}) EXPECT_TRUE(y >= 0 && y <= d.layout.Height) << l.Kind;
    }

    const FamilyLinks links = [&] {
        FamilyRecord f;
        for (const int k : slots) f.EntryTable[k] = EntryText("x");
        return LinkFamilyGroups(f);
    }();
    for (const FamilyOfGroup& fam : links.Families) {
        SCOPED_TRACE("the family of group " + std::to_string(fam.Group));
        int y = 0, from = 0, to = 0;
        ASSERT_TRUE(Hanging(d, fam.Children, y, from, to));
        if (fam.Children.size() > 1) {
            EXPECT_LT(from, to);
        }
        const int a = fam.FirstParent, b = fam.SecondParent;
        if (a == 0 && b == 0) continue;
        const GenogramPlace pa = d.at.at(a != 0 ? a : b);
        int middle = a != 0 ? pa.X + GenogramLayout::Cell / 2 : pa.X - GenogramLayout::Cell / 2;
        if (a != 0 && b != 0) {
            const GenogramPlace pb = d.at.at(b);
            EXPECT_EQ(pb.X - pa.X, GenogramLayout::Cell) << "partners side by side, the first on the left";
            EXPECT_EQ(pb.Y, pa.Y);
            EXPECT_TRUE(HasLine(d, "partner", pa.X + 20, pa.Y, pb.X - 20, pb.Y));
            middle = (pa.X + pb.X) / 2;
        } else {
            // A parent alone: the partner line runs to where the middle of the couple would be.
            EXPECT_TRUE(HasLine(d, "partner", a != 0 ? pa.X + 20 : middle, pa.Y, a != 0 ? middle : pa.X - 20, pa.Y));
        }
        EXPECT_TRUE(HasLine(d, "descent", middle, pa.Y, middle, y));
        EXPECT_TRUE(from <= middle && middle <= to);
    }
}

}  // namespace

TEST(GenogramLayout, SampleFamilyInThreeRowsWithItsCouplesAndSibships) {
    FamilyFolder folder;
    folder.Sample();
    HandFile sample(61);
    sample.bytes = folder.dir.Read("SAMPLE.MRV");
    ExpectGenogramStructure(sample, {1, 2, 3, 4, 10, 11, 12, 19, 20, 21, 22, 28, 29, 30, 33, 34, 35, 38, 39, 43, 44, 45});
}

TEST(GenogramLayout, FamiliesWithGapsAndFullGroups) {
    const std::vector<std::vector<int>> cases = {
        {1},
        {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {1, 29},                                            // stand-ins 10 and 28
        {1, 43, 11, 21, 22, 23, 24, 25, 26, 27},            // a mother's full group, stand-ins
        {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37},
        {1, 10, 19, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47},
    };
    for (const std::vector<int>& slots : cases) {
        SCOPED_TRACE(::testing::PrintToString(slots));
        FamilyRecord f;
        for (const int k : slots) f.EntryTable[k] = EntryText("x");
        const FamilyLinks links = LinkFamilyGroups(f);
        std::vector<int> there;
        for (int k = 1; k <= 47; ++k)
            if (links.There(k)) there.push_back(k);
        ExpectGenogramStructure(FamilyWith(slots), there);
    }
}

// --category takes a category's entry number or its text (any case, trailing blanks ignored);
// one that the family does not have ends the command with status 1 and a list of those it has.
TEST(GenogramCommand, CategoryByTextOrEntryNumber) {
    HandFile f = FamilyWith({1, 2});
    f.Entry(48, "Female");
    f.Entry(49, "Heart Disease");
    f.Entry(50, "1970");
    f.Cell(2, 49, -1);
    FamilyFolder folder;
    const std::string family = folder.Put("F.MRV", f);
    const CommandResult byNumber = RunCommand(AddGenogramCommand, {"genogram", family, "--category", "49"});
    ASSERT_EQ(byNumber.Status, 0) << byNumber.Err;
    EXPECT_NE(byNumber.Out.find("Shaded: Heart Disease"), std::string::npos);
    for (const std::string name : {"Heart Disease", "heart disease  ", "HEART DISEASE"})
        EXPECT_EQ(RunCommand(AddGenogramCommand, {"genogram", family, "--category", name}).Out, byNumber.Out) << name;
    EXPECT_NE(RunCommand(AddGenogramCommand, {"genogram", family, "--category", "1970"}).Out.find("Shaded: 1970"), std::string::npos);

    const std::string list = " (the family's categories: 48 Female, 49 Heart Disease, 50 1970)\n";
    for (const std::string name : {"51", "61", "Heart", "Hëart Disease", "Heart Disease€", ""}) {
        const CommandResult r = RunCommand(AddGenogramCommand, {"genogram", family, "--category", name});
        EXPECT_EQ(r.Status, 1) << name;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "mrvn genogram: " + family + ": no category '" + name + "'" + list);
    }
    const CommandResult plain = RunCommand(AddGenogramCommand, {"genogram", family});
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Out.find("Shaded"), std::string::npos);
    EXPECT_EQ(RunCommand(AddGenogramCommand, {"genogram", family, "--category"}).Status, 2);
    EXPECT_EQ(RunCommand(AddGenogramCommand, {"genogram", family, "--force"}).Status, 2);
}

TEST(GenogramCommand, OutputFileAndUnreadableFamily) {
    FamilyFolder folder;
    const std::string family = folder.Sample();
    const std::string out = folder.dir.Host("G.svg");
    const CommandResult made = RunCommand(AddGenogramCommand, {"genogram", family, "-o", out});
    EXPECT_EQ(made.Status, 0) << made.Err;
    EXPECT_EQ(folder.dir.Read("G.svg"), RunCommand(AddGenogramCommand, {"genogram", family}).Out);
    const CommandResult again = RunCommand(AddGenogramCommand, {"genogram", family, "-o", out});
    EXPECT_EQ(again.Status, 1);
    EXPECT_EQ(again.Err, "mrvn genogram: " + out + ": exists already (--force replaces it)\n");
    EXPECT_EQ(RunCommand(AddGenogramCommand, {"genogram", family, "-o", out, "--force"}).Status, 0);

    const CommandResult missing = RunCommand(AddGenogramCommand, {"genogram", folder.dir.Host("NONE.MRV")});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, "mrvn genogram: " + folder.dir.Host("NONE.MRV") + ": no such file\n");
}
