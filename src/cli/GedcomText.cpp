#include "cli/GedcomText.h"

#include <string_view>
#include <vector>

#include "cli/LinkFamilyGroups.h"
#include "cli/PersonSex.h"
#include "cli/ReadFamilyForCommand.h"
#include "platform/Cp437.h"

namespace {

// The most characters of a family's text on one line: even were each a glyph of three bytes in
// UTF-8, and each an "@" doubled, a line stays within the 255 that GEDCOM allows.
constexpr std::size_t kLineChars = 80;

class GedcomWriter {
public:
    explicit GedcomWriter(std::string& out) : out_(out) {}

    // A line of the program's own making (tags, pointers, fixed texts: plain ASCII).
    void Line(int level, std::string_view text) {
        out_ += static_cast<char>('0' + level);
        out_ += ' ';
        out_ += text;
        out_ += "\r\n";
    }
    // "LEVEL LEAD TEXT", TEXT a family's text (code page 437), and what does not fit the line
    // in CONC lines at `more` (one level below the line, or the same level for a CONT line).
    void Text(int level, std::string_view lead, std::string_view text, int more) {
        std::size_t end = Cut(text, 0);
        Value(level, lead, text.substr(0, end));
        while (end < text.size()) {
            const std::size_t at = end;
            end = Cut(text, at);
            Value(more, "CONC", text.substr(at, end - at));
        }
    }

private:
    // Where the line that starts at `at` ends: after at most kLineChars characters, and not
    // beside a space where that can be helped (readers may drop a line's end spaces).
    static std::size_t Cut(std::string_view text, std::size_t at) {
        if (text.size() - at <= kLineChars) return text.size();
        for (std::size_t end = at + kLineChars; end > at + 1; --end)
            if (text[end - 1] != ' ' && text[end] != ' ') return end;
        return at + kLineChars;
    }
    void Value(int level, std::string_view lead, std::string_view text) {
        out_ += static_cast<char>('0' + level);
        out_ += ' ';
        out_ += lead;
        if (text.empty()) {
            out_ += "\r\n";
            return;
        }
        out_ += ' ';
        std::string doubled;
        for (const char c : text) {
            doubled += c;
            if (c == '@') doubled += '@';
        }
        out_ += cp437::ToUtf8(doubled);
        out_ += "\r\n";
    }

    std::string& out_;
};

std::string Pointer(char kind, int number) { return std::string("@") + kind + std::to_string(number) + "@"; }
std::string NotePointer(int person, int topic) { return "@N" + std::to_string(person) + "T" + std::to_string(topic) + "@"; }
std::string_view Trimmed(const FamilyRecord& f, int k) { return TrimRight(f.EntryTable[k]); }

void Header(GedcomWriter& w) {
    w.Line(0, "HEAD");
    w.Line(1, "SOUR MRVN");
    w.Line(2, "VERS " MRVN_VERSION);
    w.Line(2, "NAME Morventhalian");
    w.Line(1, "SUBM @U1@");
    w.Line(1, "GEDC");
    w.Line(2, "VERS 5.5.1");
    w.Line(2, "FORM LINEAGE-LINKED");
    w.Line(1, "CHAR UTF-8");
    // The standard wants a submitter with a name; the family file does not say who wrote it.
    w.Line(0, "@U1@ SUBM");
    w.Line(1, "NAME Unknown");
}

// The families in which `person` is a child and a partner.
void FamilyPointers(GedcomWriter& w, const FamilyLinks& links, int person) {
    for (const FamilyOfGroup& fam : links.Families)
        for (const int child : fam.Children)
            if (child == person) w.Line(1, "FAMC " + Pointer('F', GroupHeads[fam.Group]));
    for (const FamilyOfGroup& fam : links.Families)
        if (fam.FirstParent == person || fam.SecondParent == person) w.Line(1, "FAMS " + Pointer('F', GroupHeads[fam.Group]));
}

void Person(GedcomWriter& w, const FamilyRecord& f, const FamilyLinks& links, int k) {
    w.Line(0, Pointer('I', k) + " INDI");
    const bool named = links.Named[static_cast<std::size_t>(k)];
    if (named) w.Text(1, "NAME", Trimmed(f, k), 2);
    w.Line(1, std::string("SEX ") + (named ? PersonSex(f, k) : 'U'));
    if (named) {
        if (InUse(f, -k)) {
            w.Text(1, "FACT", Trimmed(f, -k), 2);
            w.Line(2, "TYPE Description");
        }
        for (int j = FirstCategory; j <= LastCategorySlot; ++j) {
            if (!InUse(f, j) || f.MatchGrid(k, j) == 0) continue;
            w.Line(1, "FACT Y");
            w.Text(2, "TYPE", Trimmed(f, j), 3);
        }
    }
    FamilyPointers(w, links, k);
    if (named)
        for (int t = FirstTopic; t <= LastTopicSlot; ++t)
            if (InUse(f, t) && f.MemoPositionTable(k, t) != 0) w.Line(1, "NOTE " + NotePointer(k, t));
}

void Family(GedcomWriter& w, const FamilyOfGroup& fam) {
    w.Line(0, Pointer('F', GroupHeads[fam.Group]) + " FAM");
    if (fam.FirstParent != 0) w.Line(1, "HUSB " + Pointer('I', fam.FirstParent));
    if (fam.SecondParent != 0) w.Line(1, "WIFE " + Pointer('I', fam.SecondParent));
    for (const int child : fam.Children) w.Line(1, "CHIL " + Pointer('I', child));
}

}  // namespace

bool GedcomText(CommandFamily& family, std::string& out, std::string& problem) {
    const FamilyRecord& f = family.P.Family;
    const FamilyLinks links = LinkFamilyGroups(f);
    out.clear();
    GedcomWriter w(out);
    Header(w);
    for (int k = FirstPerson; k <= LastPerson; ++k)
        if (links.There(k)) Person(w, f, links, k);
    for (const FamilyOfGroup& fam : links.Families) Family(w, fam);

    std::vector<std::string> lines;
    for (int k = FirstPerson; k <= LastPerson; ++k) {
        if (!links.Named[static_cast<std::size_t>(k)]) continue;
        for (int t = FirstTopic; t <= LastTopicSlot; ++t) {
            if (!InUse(f, t) || f.MemoPositionTable(k, t) == 0) continue;
            if (!family.MemoLines(k, t, lines)) {
                problem = "the memo of person " + std::to_string(k) + " on topic " + std::to_string(t) + " cannot be read";
                return false;
            }
            w.Text(0, NotePointer(k, t) + " NOTE", "[" + std::string(Trimmed(f, t)) + "]", 1);
            for (const std::string& line : lines) w.Text(1, "CONT", line, 1);
        }
    }
    w.Line(0, "TRLR");
    return true;
}
