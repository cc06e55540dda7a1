// A family named on the command line: taken or refused exactly as the retrieve dialog takes or
// refuses the same text typed into it, and opened as E with that name would open it, without the
// title screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/RunProgram.h"
#include "storage/FileDialog.h"
#include "storage/TypedFamilyName.h"
#include "storage_fixture.h"

namespace {

// What the retrieve dialog does with `typed` in an empty folder: "refused" for the notice of a
// name it does not take, "looked" for the notice of a file or folder that is not there.
std::string DialogVerdict(const std::string& typed) {
    StorageProgram s;
    s.h.Keys({typed, KeyEnter});
    try {
        FileDialog(s.p, FileDialogKind::Existing);
    } catch (const ScriptEnded&) {
    }
    for (int row = 1; row <= 25; ++row) {
        if (s.h.Row(row).find("Not a valid name") != std::string::npos) return "refused";
        if (s.h.Row(row).find("Cannot find this") != std::string::npos) return "looked";
        if (s.h.Row(row).find("Disk error or not") != std::string::npos) return "looked";
    }
    return "neither";
}

// Every cell with its colours, the cursor and what the console beeped: the whole of what a
// user sees.
std::string Seen(const Harness& h) {
    std::ostringstream out;
    for (int row = 1; row <= 25; ++row) {
        out << h.Row(row) << '|';
        for (int col = 1; col <= 80; ++col) out << static_cast<int>(h.Attr(row, col)) << ',';
        out << '\n';
    }
    const TextScreen& s = h.p.Screen;
    out << "cursor " << s.CursorRow() << ',' << s.CursorCol() << (s.CursorVisible() ? " shown" : " hidden")
        << (s.CursorIsBlock() ? " block" : " line") << '\n';
    return out.str();
}

// Runs the whole program until the keys run out; what it shows then.
std::string RunUntilKeysEnd(StorageProgram& s) {
    try {
        RunProgram(s.p);
        ADD_FAILURE() << "the program ended";
    } catch (const ScriptEnded&) {
    } catch (const ProgramExit& e) {
        ADD_FAILURE() << "the program ended with " << e.Status;
    }
    return Seen(s.h);
}

// The same folder content for two runs: the sample family as JONES.MRV, also in a folder.
void LayFamilies(const TempDir& dir) {
    const std::string bytes = NewFamilyFile("Ann Jones", "Female", "3 March 1961").bytes;
    dir.Write("JONES.MRV", bytes);
    std::filesystem::create_directory(dir.Host("older"));
    dir.Write("older/JONES.MRV", bytes);
}

}  // namespace

TEST(FamilyName, TakenExactlyAsTheRetrieveDialogTakesItTyped) {
    const std::vector<std::string> names = {
        "jones", "JONES.MRV", "Jones.Mrv", "jonesfam", "jonesfamily", "jonesfamily.mrv", "j", "-jones", "jo.mrv.mrv",
        "older/jones", "older\\jones.mrv", "../jones", "a:jones", "/tmp/x/jones", "a/", "jones.txt", "jones.", ".mrv",
        "jo nes", "jo*nes", "jo?nes", "jo\"nes", "jo+nes", "jo,nes", "jo;nes", "jo=nes", "jo[nes", "jo|nes", "jo<nes",
        "con", "CON.MRV", "com", "com1", "lpt", "lpt1", "nul", "prn", "aux", "clock$", "older/con",
        "j\x94nes", "\xc3\xb6", std::string(35, 'a'), std::string(25, 'a') + "/jones.mrv",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string verdict = DialogVerdict(name);
        ASSERT_NE(verdict, "neither");
        EXPECT_EQ(DialogTakesFamilyName(name), verdict == "looked");
    }
    // What the field cannot hold cannot be typed there (more than it takes, a control
    // character): refused without a dialog.
    EXPECT_FALSE(DialogTakesFamilyName("jones\t"));
    EXPECT_FALSE(DialogTakesFamilyName(std::string(26, 'a') + "/jones.mrv"));
    EXPECT_FALSE(DialogTakesFamilyName(""));
}

TEST(FamilyName, OpensTheFamilyAsRetrievingItWithETypedWould) {
    const std::vector<std::string> names = {"jones", "JONES.MRV", "older/Jones"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        StorageProgram typed, given;
        LayFamilies(typed.dir);
        LayFamilies(given.dir);
        typed.h.Keys({"y", "k", "k", "e", name, KeyEnter});
        given.h.Keys({"y"});
        given.p.FamilyToOpen = name;
        const std::string expected = RunUntilKeysEnd(typed);
        ASSERT_NE(expected.find("Tree Mode"), std::string::npos) << expected;
        EXPECT_EQ(RunUntilKeysEnd(given), expected);
        EXPECT_EQ(given.p.FamilyFileName, typed.p.FamilyFileName);
        EXPECT_TRUE(given.p.FamilyToOpen.empty());
        EXPECT_TRUE(given.h.files.Exists(given.p.WorkFileName));
    }
}

TEST(FamilyName, AMissingFamilyLeavesTheRetrieveDialogWithTheNameTyped) {
    // The notice, then the dialog with the name in its field, then ESC to the main menu and a
    // family opened from there as usual: at each step as after E and the name typed.
    const struct {
        std::vector<std::string> after;
        const char* shown;
    } steps[] = {
        {{}, "Cannot find this"},
        {{"k"}, "-->  smith "},
        {{"k", KeyEnd, "x"}, "-->  smithx "},
        {{"k", KeyEsc}, "X = EXIT"},
        {{"k", KeyEsc, "e", "jones", KeyEnter}, "Tree Mode"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        StorageProgram typed, given;
        LayFamilies(typed.dir);
        LayFamilies(given.dir);
        typed.h.Keys({"y", "k", "k", "e", "smith", KeyEnter});
        typed.h.Keys(step.after);
        given.h.Keys({"y"});
        given.h.Keys(step.after);
        given.p.FamilyToOpen = "smith";
        const std::string expected = RunUntilKeysEnd(typed);
        EXPECT_NE(expected.find(step.shown), std::string::npos) << expected;
        EXPECT_EQ(RunUntilKeysEnd(given), expected);
    }
}

TEST(FamilyName, WithoutAFamilyTheTitleScreensComeAsBefore) {
    StorageProgram s;
    s.h.Keys({"y"});
    RunUntilKeysEnd(s);
    EXPECT_NE(s.h.Row(19).find("Press any key..."), std::string::npos);
}
