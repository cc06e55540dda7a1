/*
 * Builds the picture as one string, appended from top to bottom. The groups are linked first, the
 * layout is computed from those links, and the size is settled before any element is written,
 * because the root element carries it. Lines go out before persons, so that the filled symbols are
 * painted over the line ends that touch them. A legend takes a strip of its own below the layout.
 */
#include "cli/GenogramSvg.h"

#include <string_view>

#include "cli/GenogramLayout.h"
#include "cli/LinkFamilyGroups.h"
#include "cli/PersonSex.h"
#include "platform/Cp437.h"

namespace {

constexpr int kHalf = GenogramLayout::Symbol / 2;
constexpr std::size_t kLabelLine = 16;  // a longer name goes on two lines, split at a space
constexpr int kLegendHeight = 40;
const std::string kStroke = " stroke=\"#000000\" stroke-width=\"2\"";

// A family's text (code page 437) as XML character data or an attribute's value.
std::string Xml(std::string_view cp437) {
    std::string out;
    // Escaping byte by byte works after the conversion because each byte of a longer UTF-8
    // character is 0x80 or above, so none can be mistaken for one of the five ASCII characters
    // replaced here.
    for (const char c : cp437::ToUtf8(cp437)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string N(int v) { return std::to_string(v); }

// The outline of a symbol centred at (x, y), `grow` pixels out from the plain one.
std::string Shape(char sex, int x, int y, int grow, const std::string& attributes) {
    // Half the side or the radius: 20 for a plain symbol, 26 for the subject's outer frame with
    // grow 6. A sex other than M or F falls through to the diamond, which StandIn relies on when
    // it passes U.
    const int h = kHalf + grow;
    if (sex == 'M')
        return "<rect " + attributes + " x=\"" + N(x - h) + "\" y=\"" + N(y - h) + "\" width=\"" + N(2 * h) + "\" height=\"" + N(2 * h) + "\"/>";
    if (sex == 'F') return "<circle " + attributes + " cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" + N(h) + "\"/>";
    const int d = h + 3;  // a diamond as tall as the others look
    return "<polygon " + attributes + " points=\"" + N(x) + "," + N(y - d) + " " + N(x + d) + "," + N(y) + " " + N(x) + "," + N(y + d) + " " +
           N(x - d) + "," + N(y) + "\"/>";
}

// A name on one line, or on two split at the space nearest its middle.
std::vector<std::string_view> LabelLines(std::string_view name) {
    // The size counts code page 437 bytes, one to a character, so names are split before they
    // become UTF-8.
    if (name.size() <= kLabelLine) return {name};
    std::size_t best = std::string_view::npos;
    // The bounds leave out the first and last characters, so neither line comes out empty. With 24
    // characters and spaces at 10 and 14, both lie 2 from the middle; the strict comparison keeps
    // the earlier, giving lines of 10 and 13. A name without a space inside stays on one line,
    // however long.
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        if (name[i] != ' ') continue;
        const auto off = [&](std::size_t at) { return at > name.size() / 2 ? at - name.size() / 2 : name.size() / 2 - at; };
        if (best == std::string_view::npos || off(i) < off(best)) best = i;
    }
    if (best == std::string_view::npos) return {name};
    return {name.substr(0, best), name.substr(best + 1)};
}

void Person(std::string& out, const FamilyRecord& f, const GenogramPlace& at, int category) {
    const int k = at.Slot;
    const char sex = PersonSex(f, k);
    const std::string_view name = TrimRight(f.EntryTable[k]);
    out += "<g class=\"person\" data-slot=\"" + N(k) + "\" data-sex=\"" + std::string(1, sex) + "\">";
    out += "<title>" + Xml(name);
    if (InUse(f, -k)) out += ": " + Xml(TrimRight(f.EntryTable[-k]));
    out += "</title>";
    const std::string frame = "class=\"frame\" fill=\"#ffffff\"" + kStroke;
    // The larger frame has a white fill and must come first, or it would cover the symbol inside
    // it.
    if (k == 1) out += Shape(sex, at.X, at.Y, GenogramLayout::SubjectFrame, frame);
    // Testing for 0 first keeps the grid from being read for a category that does not exist.
    const bool shaded = category != 0 && f.MatchGrid(k, category) != 0;
    out += Shape(sex, at.X, at.Y, 0, shaded ? "class=\"frame shaded\" fill=\"#a8a8a8\"" + kStroke : frame);
    // The first baseline lies 34 pixels below the centre, or 40 for the subject, whose outer frame
    // reaches 6 further down.
    int y = at.Y + kHalf + (k == 1 ? GenogramLayout::SubjectFrame : 0) + 14;
    for (const std::string_view line : LabelLines(name)) {
        out += "<text class=\"label\" x=\"" + N(at.X) + "\" y=\"" + N(y) + "\">" + Xml(line) + "</text>";
        y += 13;
    }
    out += "</g>\n";
}

void StandIn(std::string& out, const GenogramPlace& at) {
    out += "<g class=\"stand-in\" data-slot=\"" + N(at.Slot) + "\"><title>not named</title>";
    out += Shape('U', at.X, at.Y, 0, "class=\"frame\" fill=\"#ffffff\" stroke-dasharray=\"4 3\"" + kStroke);
    out += "<text x=\"" + N(at.X) + "\" y=\"" + N(at.Y + 4) + "\">?</text></g>\n";
}

}  // namespace

std::string GenogramSvg(const FamilyRecord& f, int category) {
    const FamilyLinks links = LinkFamilyGroups(f);
    const GenogramLayout layout = LayOutGenogram(links);
    const std::string_view shading = category != 0 ? TrimRight(f.EntryTable[category]) : std::string_view();
    // The legend's width guessed from its characters, so that it is never cut off.
    const int legendWidth = GenogramLayout::Margin * 2 + 26 + 8 * static_cast<int>(shading.size() + 8);
    // The 8 added to the text's length stands for "Shaded: ". A category of 6 characters needs 40
    // + 26 + 8 * 14 = 178 pixels, more than the 160 of a layout with one person.
    const int width = category != 0 ? std::max(layout.Width, legendWidth) : layout.Width;
    const int height = layout.Height + (category != 0 ? kLegendHeight : 0);

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(width) + "\" height=\"" + N(height) + "\" viewBox=\"0 0 " + N(width) + " " +
           N(height) + "\">\n";
    out += "<title>Genogram";
    if (InUse(f, 1)) out += " of " + Xml(TrimRight(f.EntryTable[1]));
    out += "</title>\n";
    out += "<rect class=\"background\" width=\"" + N(width) + "\" height=\"" + N(height) + "\" fill=\"#ffffff\"/>\n";

    out += "<g class=\"lines\" stroke=\"#000000\" stroke-width=\"1.5\">\n";
    for (const GenogramLine& l : layout.Lines)
        out += "<line class=\"" + std::string(l.Kind) + "\" x1=\"" + N(l.X1) + "\" y1=\"" + N(l.Y1) + "\" x2=\"" + N(l.X2) + "\" y2=\"" + N(l.Y2) + "\"/>\n";
    out += "</g>\n";

    out += "<g class=\"persons\" font-family=\"sans-serif\" font-size=\"11\" text-anchor=\"middle\">\n";
    for (const GenogramPlace& at : layout.Places) {
        if (links.Named[static_cast<std::size_t>(at.Slot)]) Person(out, f, at, category);
        else StandIn(out, at);
    }
    out += "</g>\n";

    if (category != 0) {
        const int y = layout.Height;
        out += "<g class=\"legend\" font-family=\"sans-serif\" font-size=\"12\">";
        out += "<rect class=\"shaded\" fill=\"#a8a8a8\"" + kStroke + " x=\"" + N(GenogramLayout::Margin) + "\" y=\"" + N(y) +
               "\" width=\"16\" height=\"16\"/>";
        out += "<text x=\"" + N(GenogramLayout::Margin + 26) + "\" y=\"" + N(y + 13) + "\">" + "Shaded: " + Xml(shading) + "</text></g>\n";
    }
    out += "</svg>\n";
    return out;
}
