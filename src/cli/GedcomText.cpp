#include "cli/GedcomText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "cli/LinkFamilyGroups.h"
#include "cli/PersonSex.h"
#include "cli/CommandFamily.h"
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
    // In a `name`, where GEDCOM reads a slash as the mark of a surname, a slash typed becomes
    // the division slash U+2215, which looks the same and marks nothing.
    void Text(int level, std::string_view lead, std::string_view text, int more, bool name = false) {
        std::size_t end = Cut(text, 0);
        Value(level, lead, text.substr(0, end), name);
        while (end < text.size()) {
            const std::size_t at = end;
            end = Cut(text, at);
            Value(more, "CONC", text.substr(at, end - at), name);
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
    // Each byte's glyph in UTF-8: its length and its bytes.
    struct Glyph {
        unsigned char Length;
        char Bytes[3];
    };
    static constexpr Glyph kDivisionSlash{3, {'\xe2', '\x88', '\x95'}};
    static const std::array<Glyph, 256>& Glyphs() {
        static const std::array<Glyph, 256> glyphs = [] {
            std::array<Glyph, 256> g{};
            for (int b = 0; b < 256; ++b) {
                const std::string u = cp437::ToUtf8(std::string(1, static_cast<char>(b)));
                auto& at = g[static_cast<std::size_t>(b)];
                at.Length = static_cast<unsigned char>(u.size());
                for (std::size_t i = 0; i < u.size(); ++i) at.Bytes[i] = u[i];
            }
            return g;
        }();
        return glyphs;
    }

    void Value(int level, std::string_view lead, std::string_view text, bool name) {
        out_ += static_cast<char>('0' + level);
        out_ += ' ';
        out_ += lead;
        if (!text.empty()) {
            // Written straight into the room made for the most the text can take: three bytes
            // for a glyph or a division slash, two for an "@".
            const std::array<Glyph, 256>& glyphs = Glyphs();
            const std::size_t start = out_.size();
            out_.resize(start + 1 + 3 * text.size());
            char* at = out_.data() + start;
            *at++ = ' ';
            for (std::size_t i = 0; i < text.size();) {
                // A run of plain characters (the most of a memo) goes over as it is.
                std::size_t run = i;
                while (run < text.size() && text[run] >= ' ' && text[run] <= '~' && text[run] != '@' && (!name || text[run] != '/')) ++run;
                std::memcpy(at, text.data() + i, run - i);
                at += run - i;
                if (run == text.size()) break;
                const char c = text[run];
                if (c == '@') *at++ = '@';
                const Glyph& g = c == '/' ? kDivisionSlash : glyphs[static_cast<unsigned char>(c)];
                at[0] = g.Bytes[0];
                at[1] = g.Bytes[1];
                at[2] = g.Bytes[2];
                at += g.Length;
                i = run + 1;
            }
            out_.resize(static_cast<std::size_t>(at - out_.data()));
        }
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
    if (named) w.Text(1, "NAME", Trimmed(f, k), 2, true);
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
    // Room for the memos as their characters, most of which take a byte.
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(family.P.Disk.Length(family.P.FamilyFile), 0)) * 5 / 4 + 65536);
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
