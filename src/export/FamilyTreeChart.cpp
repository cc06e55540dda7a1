#include "export/FamilyTreeChart.h"

#include <string>

#include "export/ExportChannel.h"
#include "shell/Program.h"

namespace {

// A name at the end of a line, without its trailing blanks.
std::string N(const Program& p, int k) { return std::string(TrimRight(Entry(p, k))); }
// A name with more text after it, at its full 23 characters, so the columns to its right stay.
const std::string& F(const Program& p, int k) { return Entry(p, k); }
// A head's name on the hyphen run that joins it to the bracket on its right: 25 characters.
std::string D(const Program& p, int k) {
    std::string s = N(p, k);
    s.resize(25, '-');
    return s;
}
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

// Column 26 carries the subject's bracket (lines 6 to 16), column 54 the two brackets of the
// grandparents (lines 2 to 8 and 14 to 20); heads' names stand at 1, 29 and 57, siblings'
// names one column further right.
void FamilyTreeChart(Program& p) {
    const auto line = [&p](const std::string& text) { WriteExportLine(p, text); };
    line("");
    line(Blanks(53) + ",--" + N(p, 28));
    for (int k = 29; k <= 31; ++k) line(Blanks(53) + "|   " + N(p, k));
    line(Blanks(25) + ",--" + D(p, 10) + "|   " + N(p, 32));
    line(Blanks(25) + "|   " + F(p, 11) + " |");
    line(Blanks(25) + "|   " + F(p, 12) + " `--" + N(p, 33));
    for (int k = 13; k <= 14; ++k) line(Blanks(25) + "|   " + F(p, k) + "     " + N(p, k + 21));
    line(D(p, 1) + "|   " + F(p, 15) + "     " + N(p, 36));
    line(" " + F(p, 2) + " |   " + F(p, 16) + "     " + N(p, 37));
    line(" " + F(p, 3) + " |   " + F(p, 17));
    line(" " + F(p, 4) + " |   " + F(p, 18) + " ,--" + N(p, 38));
    line(" " + F(p, 5) + " |" + Blanks(27) + "|   " + N(p, 39));
    line(" " + F(p, 6) + " `--" + D(p, 19) + "|   " + N(p, 40));
    for (int k = 7; k <= 8; ++k) line(" " + F(p, k) + "     " + F(p, k + 13) + " |   " + N(p, k + 34));
    line(" " + F(p, 9) + "     " + F(p, 22) + " |");
    line(Blanks(29) + F(p, 23) + " `--" + N(p, 43));
    for (int k = 24; k <= 27; ++k) line(Blanks(29) + F(p, k) + "     " + N(p, k + 20));
}
