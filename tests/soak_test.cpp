// The whole program under a long run of random keys (soak_keys.h), from its start, session
// after session on one folder that holds the sample family and a family one short of every
// limit: when a session ends with EXIT the program starts again and the keys reopen a family.
// Every save the keys make, and at the end a save of the family left open, must open again as
// the record stood when saved.
//
// MRVN_SOAK_SEEDS (default 4), MRVN_SOAK_KEYS (default 3000 keys a seed) and
// MRVN_SOAK_FIRST_SEED (default 1) set longer runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Program.h"
#include "shell/RunProgram.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/CreateWorkFile.h"
#include "storage/MakeFileName.h"
#include "storage/OpenFamilyFile.h"
#include "storage/SaveFamilyFile.h"
#include "record_rules.h"
#include "soak_keys.h"
#include "starting_family.h"
#include "storage_fixture.h"

namespace {

int Setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// The only folder the program may touch: the drive root, with the base directory "home" in it
// and the printers beside: LPT1: a file, LPT2: a FIFO that nobody reads, so never ready (on
// Windows, which has no FIFOs, a device in a folder that is not there: never ready either). Any
// file operation elsewhere is refused (permission denied), whatever name was typed.
struct SoakFolder {
    TempDir dir;
    std::string home = dir.Host("home");
    int refused = 0;

    SoakFolder() {
        std::filesystem::create_directory(home);
#ifndef _WIN32
        ::mkfifo(dir.Host("PRINTED2").c_str(), 0600);
#endif
    }
    bool Inside(const std::string& hostPath) const {
        // In the generic form, whose separators are "/" on every host, as the folder's path is.
        const std::string path = TempDir::Utf8(std::filesystem::absolute(TempDir::Native(hostPath)).lexically_normal().generic_u8string());
        return path == dir.path || path.starts_with(dir.path + "/");
    }
    void Use(Files& files) {
        files.SetDriveRoot(dir.path);
        files.SetBaseDir(home);
        files.SetFaultHook([this](FileOp, const std::string& hostPath) {
            if (Inside(hostPath)) return 0;
            ++refused;
            return EACCES;
        });
    }
    void PrintersOf(Program& p) const {
        p.Lpt.SetSink(1, PrinterSink{PrinterSink::Kind::Device, dir.Host("PRINTED1.PRN"), {}});
#ifdef _WIN32
        p.Lpt.SetSink(2, PrinterSink{PrinterSink::Kind::Device, dir.Host("NO-FOLDER/PRINTED2"), {}});
#else
        p.Lpt.SetSink(2, PrinterSink{PrinterSink::Kind::Device, dir.Host("PRINTED2"), {}});
#endif
    }
};

// The families the folder starts with, besides the ones the keys make: the sample family, and
// one short of every limit (FULL).
void StartingFamilies(SoakFolder& folder, unsigned seed) {
    std::filesystem::copy_file(MRVN_SAMPLE_FILE, folder.home + "/SAMPLE.MRV");
    Harness h(folder.dir);
    folder.Use(h.files);
    h.files.SetTrap([&h](int e) { return DiskErrorTrap(h.p, e); });
    SetColourScheme(h.p, true);
    MakeFileName(h.p, "FULL", 1);
    CreateWorkFile(h.p);
    StartingFamily(h.p, seed, true);
    SaveFamilyFile(h.p);
    ASSERT_EQ(h.p.LastError, 0);
}

// A family file as a program of its own opens it: copied into a folder of its own first, so
// that opening it (which makes a work file beside it) leaves the run's folder as it was.
FamilyImage Reopened(SoakFolder& folder, const std::string& name) {
    Files reader;
    folder.Use(reader);
    const int handle = reader.OpenRead(name);
    if (handle == 0) throw Broken{"the saved family " + name + " cannot be read"};
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(reader.Length(handle), 0)), '\0');
    reader.ReadBlock(handle, 1, bytes);
    reader.Close(handle);
    StorageProgram again;
    again.dir.Write("CHECK.MRV", bytes);
    again.Name("CHECK");
    OpenFamilyFile(again.p);
    if (again.p.LastError != 0) throw Broken{"the saved family " + name + " does not open"};
    LoadViewState(again.p);
    return ImageOf(again.p);
}

// Every save the keys make (S or R at the file menu) is checked as it happens: the family file
// must open again as the record stood when saved.
struct SaveCheck {
    SoakFolder& folder;
    FamilyImage before;
    int checked = 0;

    void Saving(Program& p) { before = ImageOf(p); }
    void Saved(Program& p) {
        // Saved and exited to the main menu, or saved and showing "[done]" to resume; otherwise
        // the key answered the quit question, or the save did not get through.
        const bool exited = p.LastStatusCode == 5 && Entry(p, 0).starts_with(" (saved)");
        const bool resumed = p.LastStatusCode == -2 && p.LastError == 0 && p.WorkFile != 0;
        if (!exited && !resumed) return;
        before.view = ViewFields(p.View);  // as saving stored it, with the pointer's side remembered
        const std::string difference = ImageDifference(Reopened(folder, p.FamilyFileName), before);
        if (!difference.empty()) throw Broken{"the family saved as " + p.FamilyFileName + " opens with another " + difference};
        ++checked;
    }
};

struct Totals {
    int sessions = 0, refused = 0, savesChecked = 0;
    std::size_t keys = 0, memos = 0;
    std::bitset<512> given;
    std::map<int, std::size_t> statuses;
};

// One seed's run; failures name the seed and the last keys.
void Soak(unsigned seed, int count, Totals& totals) {
    SoakFolder folder;
    ASSERT_NO_FATAL_FAILURE(StartingFamilies(folder, seed));
    SoakKeys keys(seed, count, folder.home, folder.dir.path);
    SaveCheck saves{folder, {}};
    keys.saving = [&saves](Program& p) { saves.Saving(p); };
    keys.saved = [&saves](Program& p) { saves.Saved(p); };
    const auto where = [&] {
        return "seed " + std::to_string(seed) + " after " + std::to_string(keys.Log().Size()) + " keys; last keys: " +
               keys.Log().Recent();
    };
    const auto tally = [&] {
        totals.keys += keys.Log().Size();
        totals.refused += folder.refused;
        totals.savesChecked += saves.checked;
        totals.given |= keys.KeysGiven();
        for (const auto& [status, n] : keys.StatusesSeen()) totals.statuses[status] += n;
    };
    for (;;) {
        Files files;
        folder.Use(files);
        Clock clock{[] { return 36000.0; }};
        Printer printer;  // PrintersOf points both ports into the folder
        Program p{keys, files, clock, printer};
        folder.PrintersOf(p);
        keys.Attach(p);
        ++totals.sessions;
        try {
            RunProgram(p);
            tally();
            FAIL() << "the program returned by itself; " << where();
        } catch (const ProgramExit&) {
            continue;  // EXIT, or Ctrl+C at the monitor question: the program is started again
        } catch (const Broken& b) {
            tally();
            FAIL() << b.what << "; " << where();
        } catch (const ScriptEnded&) {
        }
        tally();
        ASSERT_TRUE(keys.InWorkspace()) << where();

        FamilyImage saved = ImageOf(p);
        SaveFamilyFile(p);
        ASSERT_EQ(p.LastError, 0) << where();
        saved.view = ViewFields(p.View);  // as saving stored it, with the pointer's side remembered
        totals.memos += saved.memos.size();

        const std::string difference = ImageDifference(Reopened(folder, p.FamilyFileName), saved);
        EXPECT_EQ(difference, "") << p.FamilyFileName << "; " << where();
        return;
    }
}

}  // namespace

TEST(SoakRun, TheWholeProgramKeepsItsRulesAndSavesWhole) {
    const int seeds = Setting("MRVN_SOAK_SEEDS", 4), count = Setting("MRVN_SOAK_KEYS", 3000);
    const int first = Setting("MRVN_SOAK_FIRST_SEED", 1);
    Totals totals;
    for (int seed = first; seed < first + seeds; ++seed) Soak(static_cast<unsigned>(seed), count, totals);

    std::cout << "soak: " << seeds << " seeds, " << totals.keys << " keys, " << totals.sessions << " sessions, "
              << totals.savesChecked << " saves checked, "
              << totals.memos << " memos saved at the end, " << totals.refused << " file operations outside refused\n"
              << "reads by status:";
    for (const auto& [status, n] : totals.statuses) std::cout << " " << status << ":" << n;
    std::cout << "\n";
    if (static_cast<long>(seeds) * count < 12000) return;  // a short run need not reach every key and screen
    // The deck deals every key in a run this long, and the weights reach every screen: start-up
    // (-100), the main menu (5) and its dialogs (17), help (600, 601), the workspace's modes
    // (0, 1, 2), the double match-up (3, and its answer 12 or 13), the file menu (6), the memo
    // window (7) and editor (8), the export menu (11), printing (-4), the status screen (22) and
    // EXIT (900).
    EXPECT_EQ(totals.given.count(), 512u) << "keys never given";
    std::string missing;
    for (const std::set<int>& screen : std::initializer_list<std::set<int>>{
             {-100}, {5}, {17}, {600}, {601}, {0}, {1}, {2}, {3}, {12, 13}, {6}, {7}, {8}, {11}, {-4}, {22}, {900}})
        if (std::none_of(screen.begin(), screen.end(), [&](int s) { return totals.statuses.contains(s); }))
            missing += std::to_string(*screen.begin()) + " ";
    EXPECT_EQ(missing, "") << "screens never reached";
}
