#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Harness.h"
#include "InChildProcess.h"
#include "storage_fixture.h"
#include "shell/DiskErrorTrap.h"
#include "shell/SetColourScheme.h"
#include "storage/CloseAllFiles.h"
#include "storage/FileDialog.h"

namespace {

namespace fs = std::filesystem;

// A program in a fresh folder that is also the drive root, with the disk error trap installed.
struct DialogRig {
    DialogRig() {
        h.files.SetDriveRoot(h.dir.path);
        h.files.SetTrap([this](int e) { return DiskErrorTrap(h.p, e); });
        SetColourScheme(h.p, true);
        h.p.View.LastTopic = 61;
    }
    ~DialogRig() { CloseAllFiles(h.p); }
    // Runs the dialog on the keys given; false when it was still waiting for a key.
    bool RunDialog(FileDialogKind kind) {
        try {
            FileDialog(h.p, kind);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }
    std::string FileBytes(const std::string& name) const {
        std::ifstream in(h.dir.Host(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    Harness h;
};

class FileDialogTest : public ::testing::Test, public DialogRig {};

}  // namespace

TEST_F(FileDialogTest, NewFamilyDialogAsDrawn) {
    h.p.Screen.Locate(1, 1);
    h.p.Screen.Print("   --> Last file was X.MRV (saved)");
    // No Enter follows, so the script runs out inside the name field.
    h.Keys({"Ann"});
    EXPECT_FALSE(RunDialog(FileDialogKind::New));
    EXPECT_EQ(h.Row(1), std::string(80, ' '));
    EXPECT_EQ(h.Text(8, 19, 46), "╔════════════════════════════════════════════╗");
    EXPECT_EQ(h.Text(22, 19, 46), "╚════════════════════════════════════════════╝");
    EXPECT_EQ(h.Text(10, 22, 18), "CREATE A NEW FILE:");
    EXPECT_EQ(h.Text(12, 24, 38), "Your Name:  Ann" + std::string(23, ' '));
    EXPECT_EQ(h.Attr(12, 35), AttrOf(7, 0));  // the field reversed
    EXPECT_EQ(h.Attr(12, 61), AttrOf(7, 0));
    EXPECT_EQ(h.Attr(12, 62), AttrOf(0, 7));
    EXPECT_EQ(h.Text(25, 1, 13), " ■Enter Text ");
    // The label's 12 characters from column 24 put the name at 36 to 38, and the cursor stands
    // just after it.
    EXPECT_EQ(h.p.Screen.CursorCol(), 39);
    EXPECT_EQ(h.p.InsertMode, -1);
    EXPECT_EQ(h.p.NoticePlacement, 0);
}

TEST_F(FileDialogTest, NewFamilyWithSexAndBirthDate) {
    h.Keys({"Ann Jones", KeyEnter, "m", "f", KeyEnter, "1 May 1950", KeyEnter, "jones", KeyEnter});
    ASSERT_TRUE(RunDialog(FileDialogKind::New));
    EXPECT_EQ(h.p.EditExitKey, 0);
    EXPECT_EQ(h.p.FamilyFileName, "JONES.MRV");
    EXPECT_EQ(h.p.WorkFileName, "(DELETE!.ME)");
    EXPECT_EQ(h.p.BackupFileName, "JONES.BAK");
    EXPECT_EQ(TrimRight(Entry(h.p, 1)), "Ann Jones");
    EXPECT_EQ(TrimRight(Entry(h.p, -1)), "Subject");
    EXPECT_EQ(TrimRight(Entry(h.p, 48)), "Female");
    EXPECT_EQ(h.p.Family.MatchGrid(1, 48), -1);
    EXPECT_EQ(TrimRight(Entry(h.p, 61)), "Birth Date");
    EXPECT_EQ(h.p.Family.MemoPositionTable(1, 61), -1);
    EXPECT_FALSE(fs::exists(h.dir.Host("JONES.MRV")));  // nothing is written before the first save
    h.files.Flush(h.p.WorkFile);
    EXPECT_EQ(FileBytes("(DELETE!.ME)"), "1 May 1950\x7f");
    // The texts typed stay in the frame.
    EXPECT_EQ(h.Text(14, 24, 18), "Your Sex:  Female ");
    EXPECT_EQ(h.Text(16, 24, 31), "Your Date of Birth:  1 May 1950");
    EXPECT_EQ(h.Text(20, 22, 14), "-->  jones    ");
}

TEST_F(FileDialogTest, NewFamilyWithoutSexOrDate) {
    // Three Enters pass over name, sex and birth date; the file name alone is enough to finish.
    h.Keys({KeyEnter, KeyEnter, KeyEnter, "kin", KeyEnter});
    ASSERT_TRUE(RunDialog(FileDialogKind::New));
    EXPECT_EQ(TrimRight(Entry(h.p, 1)), "");
    EXPECT_EQ(TrimRight(Entry(h.p, 48)), "[ revise this text ]");
    EXPECT_EQ(h.p.Family.MatchGrid(1, 48), 0);
    EXPECT_EQ(h.p.Family.MemoPositionTable(1, 61), 0);
    EXPECT_EQ(TrimRight(Entry(h.p, 10)), "Name of Parent");
    EXPECT_EQ(TrimRight(Entry(h.p, -19)), "Parent");
    EXPECT_EQ(TrimRight(Entry(h.p, 43)), "Name of Grandparent");
    EXPECT_EQ(TrimRight(Entry(h.p, -33)), "Grandparent");
    EXPECT_EQ(TrimRight(Entry(h.p, -2)), "Family member");
    EXPECT_EQ(TrimRight(Entry(h.p, -47)), "Family member");
    // Person 2 has the relation "Family member" at -2, yet the name itself stays blank.
    EXPECT_EQ(TrimRight(Entry(h.p, 2)), "");
    const int view[] = {1, 48, 61, 1, 48, 61, 48, 61};
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(h.p.Family.MatchGrid(row, 47), view[row - 1]) << row;
    // Contents in fault_session.h compares this same cell with FileSignature before it reads a
    // family.
    EXPECT_EQ(h.p.Family.MatchGrid(47, 47), 25954);
    h.files.Flush(h.p.WorkFile);
    EXPECT_EQ(FileBytes("(DELETE!.ME)"), "");
}

TEST_F(FileDialogTest, EscGoesBackOneStep) {
    // File name -> birth date (the file name forgotten) -> sex -> name -> out.
    h.Keys({"Ann", KeyEnter, "m", KeyEnter, "1950", KeyEnter, "jones", KeyEsc, KeyEsc, KeyEsc, KeyEsc});
    ASSERT_TRUE(RunDialog(FileDialogKind::New));
    // 27 is Esc, pressed in the first field; a finished dialog leaves 0 here.
    EXPECT_EQ(h.p.EditExitKey, 27);
    EXPECT_EQ(h.Text(20, 26, 36), std::string(36, ' '));
    EXPECT_EQ(h.Text(14, 34, 8), " Male   ");
}

TEST(FileDialogRefusals, RefusedNamesKeepTheFileNameStep) {
    const struct { std::string typed; const char* line1; } cases[] = {
        {"jo nes", "Not a valid name"},
        {"jones.txt", "Not a valid name"},
        {"c:\\kin\\", "Not a valid name"},
        {"Jones", "This file already"},
        {"c:\\nowhere\\kin", "Disk error or not"},
    };
    for (const auto& c : cases) {
        DialogRig r;
        std::ofstream(r.h.dir.Host("jones.mrv")) << "x";
        Harness& h = r.h;
        h.Keys({KeyEnter, KeyEnter, KeyEnter, c.typed, KeyEnter, "k"});
        EXPECT_FALSE(r.RunDialog(FileDialogKind::New)) << c.typed;
        EXPECT_EQ(h.Text(6, 51, static_cast<int>(std::string(c.line1).size())), c.line1) << c.typed;
        // The notice is over, the field still holds the text, the frame's corner is mended.
        EXPECT_EQ(h.Text(20, 27, static_cast<int>(c.typed.size())), c.typed) << c.typed;
        EXPECT_EQ(h.Text(8, 48, 17), "════════════════╗");
        EXPECT_EQ(h.Text(25, 3, 10), "Enter Text");
    }
}

// A name that is no plain file (a pipe that nobody writes to, a link to one) is refused with the
// dialog's notice for a file it cannot use, and never holds the program up: each case runs in a
// child process, so that a program that waits for good fails the test.
#ifndef _WIN32  // FIFOs and symbolic links to them are POSIX only
TEST(FileDialogRefusals, APipeIsRefusedWithoutWaiting) {
    const struct {
        FileDialogKind kind;
        const char* fifo;
        const char* link;  // a symbolic link to the FIFO, or none
        std::vector<std::string> keys;
        const char* left;  // the folder's names afterwards
    } cases[] = {
        {FileDialogKind::Existing, "FIFO.MRV", nullptr, {"fifo", KeyEnter}, " FIFO.MRV"},
        {FileDialogKind::Existing, "pipe", "FIFO.MRV", {"fifo", KeyEnter}, " FIFO.MRV pipe"},
        {FileDialogKind::New, "FIFO.MRV", nullptr, {KeyEnter, KeyEnter, KeyEnter, "fifo", KeyEnter}, " FIFO.MRV"},
        // A family that is fine, with a pipe where its work file goes.
        {FileDialogKind::Existing, "(DELETE!.ME)", nullptr, {"jones", KeyEnter}, " (DELETE!.ME) JONES.MRV"},
    };
    for (const auto& c : cases) {
        const std::string got = InChildProcess([&c] {
            DialogRig r;
            std::ofstream(r.h.dir.Host("JONES.MRV"), std::ios::binary) << NewFamilyFile("Ann", "", "").bytes;
            if (std::string(c.fifo) != "(DELETE!.ME)") fs::remove(r.h.dir.Host("JONES.MRV"));
            if (::mkfifo(r.h.dir.Host(c.fifo).c_str(), 0600) != 0) return std::string("<no fifo>");
            if (c.link != nullptr) fs::create_symlink(c.fifo, r.h.dir.Host(c.link));
            r.h.Keys(c.keys);
            r.RunDialog(c.kind);
            std::string names;
            for (const std::string& name : r.h.dir.Names()) names += " " + name;
            return r.h.Text(6, 51, 17) + names;
        });
        EXPECT_EQ(got, std::string("Disk error or not") + c.left) << c.fifo << (c.link != nullptr ? " by a link" : "");
    }
}
#endif

TEST_F(FileDialogTest, ExistingFileThatIsMissing) {
    h.Keys({"smith", KeyEnter, "k", KeyEsc});
    ASSERT_TRUE(RunDialog(FileDialogKind::Existing));
    EXPECT_EQ(h.Text(10, 22, 26), "RETRIEVE AN EXISTING FILE:");
    EXPECT_EQ(h.Text(13, 22, 10), "File name:");
    EXPECT_EQ(h.Text(6, 51, 16), "Cannot find this");
    EXPECT_EQ(h.p.EditExitKey, 27);
    // Handle 0 means no file: the failed retrieval leaves neither file open.
    EXPECT_EQ(h.p.FamilyFile, 0);
    EXPECT_EQ(h.p.WorkFile, 0);
}

TEST_F(FileDialogTest, InsertModeCarriesOverToTheNextField) {
    // Insert takes the mode from its initial -1 to 0; the two Enters then pass the name and the
    // sex, so the cursor waits in the date field on row 16.
    h.Keys({"Ann", KeyInsert, KeyEnter, KeyEnter});
    EXPECT_FALSE(RunDialog(FileDialogKind::New));
    EXPECT_EQ(h.p.InsertMode, 0);
    EXPECT_TRUE(h.p.Screen.CursorIsBlock());
    EXPECT_EQ(h.p.Screen.CursorRow(), 16);
}
