// A GEDCOM text taken apart for the tests: its lines, checked against the line grammar of
// GEDCOM 5.5.1 (level, optional pointer, tag, optional value; CR LF ends; at most 255 bytes),
// and grouped into records by their level-0 lines.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <regex>
#include <string>
#include <vector>

struct GedcomRecord {
    std::string Head;                // the level-0 line
    std::vector<std::string> Lines;  // the lines below it, as they stand
};

struct GedcomFile {
    std::vector<std::string> Lines;
    std::vector<GedcomRecord> Records;
    std::map<std::string, std::size_t> ByPointer;  // "@I1@" -> index in Records

    const GedcomRecord& Record(const std::string& pointer) const {
        static const GedcomRecord none;
        const auto it = ByPointer.find(pointer);
        return it == ByPointer.end() ? none : Records[it->second];
    }
    bool Has(const std::string& pointer) const { return ByPointer.count(pointer) != 0; }
    // The pointers of the records with this tag, in the file's order.
    std::vector<std::string> Pointers(const std::string& tag) const {
        std::vector<std::string> out;
        for (const GedcomRecord& r : Records) {
            if (r.Head.size() < 3 || r.Head[2] != '@') continue;
            const std::string pointer = r.Head.substr(2, r.Head.find(' ', 2) - 2);
            const std::string rest = r.Head.substr(3 + pointer.size());
            if (rest == tag || rest.rfind(tag + " ", 0) == 0) out.push_back(pointer);
        }
        return out;
    }
};

// Every line must end in CR LF and match the grammar; a line that does not is a failure.
inline GedcomFile ParseGedcom(const std::string& text) {
    static const std::regex line(R"(^(0|[1-9][0-9]?) (@[A-Za-z0-9_]+@ )?[A-Z_][A-Z0-9_]*( [^\r\n]*)?$)");
    GedcomFile g;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the text does not end in CR LF: " << text.substr(at, 80);
            break;
        }
        const std::string l = text.substr(at, end - at);
        EXPECT_TRUE(std::regex_match(l, line)) << "not a GEDCOM line: " << l;
        EXPECT_LE(l.size() + 2, 255u) << "a line longer than GEDCOM allows: " << l;
        g.Lines.push_back(l);
        at = end + 2;
    }
    for (const std::string& l : g.Lines) {
        if (l.rfind("0 ", 0) == 0) {
            if (l.size() > 2 && l[2] == '@') g.ByPointer[l.substr(2, l.find(' ', 2) - 2)] = g.Records.size();
            g.Records.push_back({l, {}});
        } else if (!g.Records.empty()) {
            g.Records.back().Lines.push_back(l);
        }
    }
    return g;
}

// The lines of a record that start with `prefix` (such as "1 FAMC").
inline std::vector<std::string> LinesWith(const GedcomRecord& r, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : r.Lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// FAMC and FAMS point at the families that name the person, and only at those; every person
// can be reached from the subject through the families.
inline void ExpectLinkedBothWaysToTheSubject(const GedcomFile& g) {
    std::map<std::string, std::set<std::string>> famc, fams, neighbours;
    for (const std::string& fam : g.Pointers("FAM")) {
        std::vector<std::string> members;
        for (const std::string& l : g.Record(fam).Lines) {
            const std::string who = l.substr(7);
            if (l.rfind("1 CHIL ", 0) == 0) famc[who].insert(fam);
            else if (l.rfind("1 HUSB ", 0) == 0 || l.rfind("1 WIFE ", 0) == 0) fams[who].insert(fam);
            else continue;
            EXPECT_TRUE(g.Has(who)) << fam << " names " << who << ", who has no record";
            members.push_back(who);
        }
        for (const std::string& a : members)
            for (const std::string& b : members) neighbours[a].insert(b);
    }
    const std::vector<std::string> persons = g.Pointers("INDI");
    for (const std::string& indi : persons) {
        std::set<std::string> c, s;
        for (const std::string& l : LinesWith(g.Record(indi), "1 FAMC ")) c.insert(l.substr(7));
        for (const std::string& l : LinesWith(g.Record(indi), "1 FAMS ")) s.insert(l.substr(7));
        EXPECT_EQ(c, famc[indi]) << indi;
        EXPECT_EQ(s, fams[indi]) << indi;
    }
    if (persons.empty()) return;
    std::set<std::string> reached{"@I1@"};
    for (std::vector<std::string> next{"@I1@"}; !next.empty();) {
        const std::string at = next.back();
        next.pop_back();
        for (const std::string& n : neighbours[at])
            if (reached.insert(n).second) next.push_back(n);
    }
    for (const std::string& indi : persons) EXPECT_TRUE(reached.count(indi)) << indi << " is not linked to the subject";
}
