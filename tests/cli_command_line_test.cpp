// The command line's dispatcher: what each way of calling mrvn leads to, and the one line that
// a command line that does not fit gets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/RunCommandLine.h"
#include "cli/ShownName.h"

namespace {

struct Outcome {
    CommandLine line;
    std::string out, err;
};

Outcome Call(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o{RunCommandLine(args, out, err), "", ""};
    o.out = out.str();
    o.err = err.str();
    return o;
}

}  // namespace

TEST(CommandLine, TheScreenWithOrWithoutAFamily) {
    const struct {
        std::vector<std::string> args;
        std::string family;
    } cases[] = {
        {{}, ""},
        {{"jones"}, "jones"},
        {{"JONES.MRV"}, "JONES.MRV"},
        {{"records/jones"}, "records/jones"},
        {{"jones   "}, "jones"},  // as the dialog's field keeps it
        // A command word is a family's name with its extension.
        {{"check.mrv"}, "check.mrv"},
        {{"CHECK.MRV"}, "CHECK.MRV"},
        // A name that begins with "-" after "--".
        {{"--", "-jones"}, "-jones"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        const Outcome o = Call(c.args);
        EXPECT_TRUE(o.line.Screen);
        EXPECT_EQ(o.line.Family, c.family);
        EXPECT_EQ(o.out + o.err, "");
    }
}

TEST(CommandLine, HelpAndVersionAnswerAlone) {
    for (const std::string flag : {"--version", "-V"}) {
        const Outcome o = Call({flag});
        EXPECT_FALSE(o.line.Screen);
        EXPECT_EQ(o.line.Status, 0);
        EXPECT_EQ(o.out, "mrvn " MRVN_VERSION "\n");
        EXPECT_EQ(o.err, "");
    }
    for (const std::string flag : {"--help", "-h"}) {
        const Outcome o = Call({flag});
        EXPECT_FALSE(o.line.Screen);
        EXPECT_EQ(o.line.Status, 0);
        EXPECT_EQ(o.out.rfind("mrvn " MRVN_VERSION " - Morventhalian", 0), 0u) << o.out;
        // Every command is listed.
        EXPECT_NE(o.out.find("\n  check "), std::string::npos) << o.out;
        EXPECT_EQ(o.err, "");
    }
    const Outcome sub = Call({"check", "--help"});
    EXPECT_EQ(sub.line.Status, 0);
    EXPECT_NE(sub.out.find("--strict"), std::string::npos) << sub.out;
}

TEST(CommandLine, WhatDoesNotFitEndsWithStatusTwoAndOneLine) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"-x"}, "mrvn: unknown option '-x'; usage: "},
        {{"--helpme"}, "mrvn: unknown option '--helpme'; usage: "},
        {{"--strict", "a.mrv"}, "mrvn: unknown option '--strict'; usage: "},
        {{"--help", "extra"}, "mrvn: unexpected argument 'extra'; usage: "},
        {{"--version", "check"}, "mrvn: unexpected argument 'check'; usage: "},
        {{"jones", "smith"}, "mrvn: unexpected argument 'smith'; usage: "},
        {{"jones", "check", "a.mrv"}, "mrvn: unexpected argument 'check'; usage: "},
        {{"jones.txt"}, "mrvn: 'jones.txt' is no family file name that the retrieve dialog takes"},
        {{"jonesfamily"}, "mrvn: 'jonesfamily' is no family file name"},
        {{"con"}, "mrvn: 'con' is no family file name"},
        {{""}, "mrvn: '' is no family file name"},
        {{"--"}, "mrvn: unknown option '--'; usage: "},
        {{std::string(26, 'a') + "/jones.mrv"}, "is no family file name"},
        // A name from outside is shown with its control characters escaped.
        {{"jo\x1b[2Jnes"}, "mrvn: 'jo\\x1B[2Jnes' is no family file name"},
        {{"check"}, "mrvn check: FILE.MRV is required; see mrvn check --help"},
        {{"check", "--bogus", "a.mrv"}, "mrvn check: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        const Outcome o = Call(c.args);
        EXPECT_FALSE(o.line.Screen);
        EXPECT_EQ(o.line.Status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        ASSERT_FALSE(o.err.empty());
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
}

// A name from outside as messages show it, on both hosts' paths: control characters escaped, a
// backslash doubled where it is a character of a name and kept where it separates folders.
TEST(ShownName, EscapesWhatCouldReachTheTerminalAndKeepsTheHostsSeparators) {
    const struct { const char* name; PathStyle style; const char* shown; } cases[] = {
        {"jo\x1b[2Jnes\x7f", PathStyle::Posix, "jo\\x1B[2Jnes\\x7F"},
        {"jo\x1b[2Jnes\x7f", PathStyle::Windows, "jo\\x1B[2Jnes\\x7F"},
        {"a\\b/c.mrv", PathStyle::Posix, "a\\\\b/c.mrv"},
        {"C:\\RECORDS\\JONES.MRV", PathStyle::Windows, "C:\\RECORDS\\JONES.MRV"},
        {"f\xc3\xa4mily.mrv", PathStyle::Posix, "f\xc3\xa4mily.mrv"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownName(c.name, c.style), c.shown) << c.name;
}
