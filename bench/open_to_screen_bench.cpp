// The time from the last key of an open (Enter after the family's name in the dialog) to the
// workspace drawn on the terminal, against the file work of the open alone, in the same
// iteration: the program runs whole (RunProgram) on the terminal console, on a pseudo-terminal
// whose output the benchmark follows; the file work is OpenFamilyFile on a copy of the same file
// in a folder of its own. For the starting tree of a new family and for the maximal family.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "MaximalFamily.h"
#include "PairedTiming.h"
#include "PseudoTerminal.h"
#include "platform/posix/TerminalConsole.h"
#include "shell/RunProgram.h"
#include "storage/CreateNewFamily.h"

namespace {

using bench::PseudoTerminal;

bool ScreenShows(const TextScreen& screen, std::string_view text) {
    for (int r = 1; r <= TextScreen::Rows; ++r) {
        std::string row;
        for (int c = 1; c <= TextScreen::Cols; ++c) row += static_cast<char>(screen.CharAt(r, c));
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

// The terminal console, keeping a copy of the screen of each wait for a key.
class WatchedConsole : public Console {
public:
    explicit WatchedConsole(TerminalConsole& inner) : inner_(inner) {}
    void Show(const TextScreen& screen) override { inner_.Show(screen); }
    std::string ReadKey(const TextScreen& screen, int timeoutMs) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waitingOn_ = screen;
            ++waits_;
        }
        return inner_.ReadKey(screen, timeoutMs);
    }
    void Beep(int hz, int ms) override { inner_.Beep(hz, ms); }
    int EndRequest() const override { return inner_.EndRequest(); }

    // The screen of the latest wait for a key, and the number of waits so far.
    std::pair<TextScreen, long> WaitingOn() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return {waitingOn_, waits_};
    }

private:
    TerminalConsole& inner_;
    mutable std::mutex mutex_;
    TextScreen waitingOn_;
    long waits_ = 0;
};

// The whole program on a pseudo-terminal in `dir`, on its own thread, up to the main menu.
class ProgramOnTerminal {
public:
    explicit ProgramOnTerminal(const std::string& dir) {
        ::setenv("TERM", "xterm-256color", 1);
        std::string error;
        console_ = TerminalConsole::Open(pty_.ProgramSide(), error);
        if (!console_) bench::Fail("TerminalConsole::Open (" + error + ")");
        watched_.emplace(*console_);
        files_.SetBaseDir(dir);
        program_.emplace(*watched_, files_, clock_, printer_);
        thread_ = std::thread([this] {
            try {
                RunProgram(*program_);
            } catch (const ProgramExit&) {
            }
            console_->Restore();
        });
        pty_.ReadUntilShown("<Y/N>");
        pty_.Type("y");
        pty_.ReadUntilShown("Press any key...");
        pty_.Type("k");
        pty_.ReadUntilShown("Configured for:");
        Keys("k", "X = EXIT");
    }
    ~ProgramOnTerminal() {
        Keys("x", "Done!");
        pty_.Type("k");
        thread_.join();
    }
    ProgramOnTerminal(const ProgramOnTerminal&) = delete;
    ProgramOnTerminal& operator=(const ProgramOnTerminal&) = delete;

    // Types `keys`, then reads until the program waits for the next key on a screen that shows
    // `text` and the terminal shows all of that screen; the seconds from the keys to then.
    double Keys(std::string_view keys, std::string_view text) {
        const long before = watched_->WaitingOn().second;
        const auto typed = pty_.Type(keys);
        const auto drawn = pty_.ReadUntil(
            [&](const PseudoTerminal& t) {
                const auto [screen, waits] = watched_->WaitingOn();
                return waits > before && ScreenShows(screen, text) && t.ShowsScreen(screen, console_->Caps().utf8);
            },
            std::string(text).c_str());
        return std::chrono::duration<double>(drawn - typed).count();
    }

private:
    PseudoTerminal pty_;
    std::unique_ptr<TerminalConsole> console_;
    std::optional<WatchedConsole> watched_;
    Files files_;
    Clock clock_;
    Printer printer_;  // both ports off
    std::optional<Program> program_;
    std::thread thread_;
};

// `name`.MRV in two folders: one for the program on the terminal, one for the file work alone.
void OpenToWorkspace(benchmark::State& state, const std::string& name, void (*make)(Program&, const bench::Folder&)) {
    bench::Folder terminalDir, fileDir;
    bench::BenchProgram<> b(fileDir.path);
    MakeFileName(b.p, name, 1);
    make(b.p, fileDir);
    std::filesystem::copy_file(fileDir.File(name + ".MRV"), terminalDir.File(name + ".MRV"));
    ProgramOnTerminal run(terminalDir.path);
    bench::Paired paired;
    for (auto _ : state) {
        run.Keys("e", "RETRIEVE AN EXISTING FILE:");
        run.Keys(name, "-->  " + name);
        const double toScreen = run.Keys("\r", "Tree Mode");
        CloseAllFiles(b.p);
        b.p.Family = FamilyRecord{};
        const double fileWork = bench::SecondsOf([&] { OpenFamilyFile(b.p); });
        if (b.p.LastError != 0 || b.p.Family.MatchGrid(47, 47) != FileSignature) bench::Fail("OpenFamilyFile");
        paired.Add(state, toScreen, fileWork);
        // Quit the family, back to the main menu.
        run.Keys("\x1b[21~", "Q = QUIT without saving");
        run.Keys("q", "DISCARD ALL CHANGES");
        run.Keys("y", "X = EXIT");
    }
    paired.Report(state);
}

void StartingTree(Program& p, const bench::Folder&) {
    CreateNewFamily(p, "Ann Jones", "Female", "");
    if (p.LastError != 0) bench::Fail("CreateNewFamily");
    LoadViewState(p);
    bench::Save(p);
}

void BM_OpenToWorkspaceDrawn_StartingTree(benchmark::State& state) { OpenToWorkspace(state, "JONES", StartingTree); }
void BM_OpenToWorkspaceDrawn_MaximalFamily(benchmark::State& state) {
    OpenToWorkspace(state, "MAXIMAL", bench::SavedMaximalFamily);
}
BENCHMARK(BM_OpenToWorkspaceDrawn_StartingTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToWorkspaceDrawn_MaximalFamily)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
