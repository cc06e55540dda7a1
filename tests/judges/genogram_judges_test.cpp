// The SVG of mrvn genogram judged by real readers: xmllint finds it well-formed and answers
// the questions asked of it (XPath), rsvg-convert renders it without a word; one person element
// per person, with the right slot, sex, name and frames, and the shading where the category is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../../tools/SampleFamily.h"
#include "cli/GenogramCommand.h"
#include "cli_command.h"
#include "cli_family.h"
#include "platform/Cp437.h"
#include "run_judge.h"

namespace {

// The SVG of `family` (with the extra arguments), written by the command beside it.
std::string WriteGenogram(const FamilyFolder& folder, const std::string& family, const std::vector<std::string>& extra = {}) {
    const std::string out = folder.dir.Host("FAMILY.svg");
    std::vector<std::string> args{"genogram", family, "-o", out};
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandResult r = RunCommand(AddGenogramCommand, args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    return out;
}

void ExpectWellFormedAndRendered(const std::string& svg) {
    ASSERT_TRUE(OnPath("xmllint")) << "xmllint is not installed: scripts/setup.sh installs it (Debian's package libxml2-utils)";
    ASSERT_TRUE(OnPath("rsvg-convert")) << "rsvg-convert is not installed: scripts/setup.sh installs it (Debian's package librsvg2-bin)";
    const JudgeResult lint = RunJudge({"xmllint", "--noout", svg});
    EXPECT_EQ(lint.Status, 0) << lint.Err;
    EXPECT_EQ(lint.Out + lint.Err, "");
    const std::string png = svg + ".png";
    const JudgeResult render = RunJudge({"rsvg-convert", "-o", png, svg});
    EXPECT_EQ(render.Status, 0) << render.Err;
    EXPECT_EQ(render.Out + render.Err, "");
    std::ifstream in(png, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
}

// xmllint's answer to an XPath question about the file (its elements are in the SVG namespace,
// hence local-name()).
std::string XPath(const std::string& svg, const std::string& expression) {
    JudgeResult r = RunJudge({"xmllint", "--xpath", expression, svg});
    if (r.Status != 0) return "";
    if (r.Out.ends_with('\n')) r.Out.pop_back();  // which xmllint adds
    return r.Out;
}
std::string Element(const std::string& name) { return "*[local-name()='" + name + "']"; }
std::string PersonPath(int k) { return "//" + Element("g") + "[@class='person'][@data-slot='" + std::to_string(k) + "']"; }

// The values of an attribute over a node set, in document order.
std::vector<int> Slots(const std::string& svg, const std::string& elements) {
    const std::string text = XPath(svg, elements + "/@data-slot");
    std::vector<int> out;
    static const std::regex slot(R"re(data-slot="(\d+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it) out.push_back(std::stoi((*it)[1]));
    return out;
}

struct Expected {
    std::string sex, name;
};

// One person element per person, with its slot, sex and name, the subject's with two frames
// and everybody else's with one.
void ExpectPersons(const std::string& svg, const std::map<int, Expected>& persons) {
    std::vector<int> slots;
    for (const auto& [k, e] : persons) slots.push_back(k);
    EXPECT_EQ(Slots(svg, "//" + Element("g") + "[@class='person']"), slots);
    for (const auto& [k, e] : persons) {
        const std::string p = PersonPath(k);
        EXPECT_EQ(XPath(svg, "string(" + p + "/@data-sex)"), e.sex) << k;
        EXPECT_EQ(XPath(svg, "count(" + p + "/*[contains(concat(' ', @class, ' '), ' frame ')])"), k == 1 ? "2" : "1") << k;
        std::string label = XPath(svg, "string(" + p + "/" + Element("text") + "[1])");
        if (const std::string second = XPath(svg, "string(" + p + "/" + Element("text") + "[2])"); !second.empty()) label += " " + second;
        EXPECT_EQ(label, e.name) << k;
    }
}

}  // namespace

TEST(GenogramJudges, SampleFamilyIsWellFormedRendersAndHoldsEveryPerson) {
    FamilyFolder folder;
    const std::string svg = WriteGenogram(folder, folder.Sample(), {"--category", "Heart Disease"});
    ExpectWellFormedAndRendered(svg);

    std::map<int, Expected> persons;
    for (const sample::Person& p : sample::Persons)
        persons[p.slot] = {std::ranges::count(sample::Categories.front().marked, p.slot) == 1 ? "F" : "U", std::string(p.name)};
    ExpectPersons(svg, persons);
    EXPECT_EQ(XPath(svg, "count(//" + Element("g") + "[@class='stand-in'])"), "0");

    // The persons marked in "Heart Disease" are shaded, and the legend says so.
    std::vector<int> marked;
    for (const sample::Category& c : sample::Categories)
        if (c.text == "Heart Disease") marked = c.marked;
    EXPECT_EQ(Slots(svg, "//" + Element("g") + "[@class='person'][*[contains(concat(' ', @class, ' '), ' shaded ')]]"), marked);
    EXPECT_EQ(XPath(svg, "string(//" + Element("g") + "[@class='legend']/" + Element("text") + ")"), "Shaded: Heart Disease");
}

TEST(GenogramJudges, MaximalFamilyIsWellFormedAndRenders) {
    FamilyFolder folder;
    const std::string svg = WriteGenogram(folder, folder.Put("MAXIMAL.MRV", MaximalFamily()), {"--category", "50"});
    ExpectWellFormedAndRendered(svg);
    std::map<int, Expected> persons;
    for (int k = 1; k <= 47; ++k) persons[k] = {k % 2 == 1 && k % 3 != 0 ? "M" : k % 3 == 0 && k % 2 == 0 ? "F" : "U", "Person " + std::to_string(k)};
    ExpectPersons(svg, persons);
}

// Texts that look like markup, and control codes, stay text: nothing is added to the document
// but what the family holds, and each text reads back as its characters.
TEST(GenogramJudges, TextsThatLookLikeMarkupStayText) {
    HandFile f = FamilyWith({1, 2, 29});
    f.Entry(1, "</text><script>x");
    f.Entry(2, "&amp;\"'<!--\x01\x1b\xdb");
    f.Entry(-2, "]]><g class=\"person\">");
    f.Entry(48, "<b a='1'>&");
    f.Cell(2, 48, -1);
    FamilyFolder folder;
    const std::string svg = WriteGenogram(folder, folder.Put("F.MRV", f), {"--category", "48"});
    ExpectWellFormedAndRendered(svg);
    ExpectPersons(svg, {{1, {"U", "</text><script>x"}}, {2, {"U", cp437::ToUtf8("&amp;\"'<!--\x01\x1b\xdb")}}, {29, {"U", "Person 29"}}});
    EXPECT_EQ(XPath(svg, "count(//" + Element("script") + ")"), "0");
    EXPECT_EQ(XPath(svg, "string(" + PersonPath(2) + "/" + Element("title") + ")"), cp437::ToUtf8("&amp;\"'<!--\x01\x1b\xdb: ]]><g class=\"person\">"));
    EXPECT_EQ(XPath(svg, "string(//" + Element("g") + "[@class='legend']/" + Element("text") + ")"), "Shaded: <b a='1'>&");
    // The heads that link person 29 to the subject stand in, nameless.
    EXPECT_EQ(Slots(svg, "//" + Element("g") + "[@class='stand-in']"), (std::vector<int>{10, 28}));
}
