// The bytes the terminal writer sends for what the user does most in the workspace of the
// maximal family, against the cells that changed on the screen: a pointer move in each mode, a
// mode change (F8), the return from the status screen (F7), and a full repaint (the first frame,
// or after a resize), for which every cell counts as changed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MaximalFamily.h"
#include "platform/AnsiWriter.h"
#include "shell/Keys.h"
#include "workspace/RunWorkspace.h"

namespace {

// A headless console that keeps the screen as it stood at every key the program read.
class Recorder : public HeadlessConsole {
public:
    std::string ReadKey(const TextScreen& screen, int timeoutMs) override {
        screens.push_back(screen);
        return HeadlessConsole::ReadKey(screen, timeoutMs);
    }
    std::vector<TextScreen> screens;
};

// The screens of the workspace before and after each of these keys: screens[k] is the screen
// before keys[k], screens[k + 1] the screen after it.
const std::vector<std::string> kKeys = {KeyDown, KeyF8, KeyDown, KeyF8, KeyDown, KeyF8, KeyF7, KeySpace};
enum Step { TreeMove, ToMemoMode, MemoMove, ToMatchUpMode, MatchUpMove, ToTreeMode, ToStatusScreen, FromStatusScreen };

const std::vector<TextScreen>& Screens() {
    static const std::vector<TextScreen> screens = [] {
        bench::Folder dir;
        bench::BenchProgram<Recorder> b(dir.path);
        bench::SavedMaximalFamily(b.p, dir);
        for (const std::string& key : kKeys) b.con.Push(key);
        try {
            RunWorkspace(b.p);
        } catch (const ScriptEnded&) {
        }
        CloseAllFiles(b.p);
        if (b.con.screens.size() != kKeys.size() + 1) bench::Fail("the workspace's keys");
        return b.con.screens;
    }();
    return screens;
}

int ChangedCells(const TextScreen& before, const TextScreen& after) {
    int n = 0;
    for (int r = 1; r <= TextScreen::Rows; ++r)
        for (int c = 1; c <= TextScreen::Cols; ++c) n += before.At(r, c) == after.At(r, c) ? 0 : 1;
    return n;
}

void Report(benchmark::State& state, std::size_t bytes, int cells) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["cells"] = cells;
    state.counters["bytes_per_cell"] = cells > 0 ? static_cast<double>(bytes) / cells : 0;
}

// The frame that takes the terminal from the screen before `step` to the screen after it.
void FrameAfterKey(benchmark::State& state, Step step) {
    const TextScreen& before = Screens()[step];
    const TextScreen& after = Screens()[step + 1];
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AnsiWriter writer;
        writer.Frame(before);
        state.ResumeTiming();
        const std::string frame = writer.Frame(after);
        bytes = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    Report(state, bytes, ChangedCells(before, after));
}

// A repaint of a whole screen from nothing known (the first frame, or after a resize).
void FullRepaint(benchmark::State& state, Step before) {
    const TextScreen& screen = Screens()[before];
    std::size_t bytes = 0;
    for (auto _ : state) {
        AnsiWriter writer;
        const std::string frame = writer.Frame(screen);
        bytes = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    Report(state, bytes, TextScreen::Rows * TextScreen::Cols);
}

const bool kRegistered = [] {
    const struct {
        const char* name;
        Step step;
    } frames[] = {
        {"BM_Frame/pointer_move_tree_mode", TreeMove},       {"BM_Frame/pointer_move_memo_mode", MemoMove},
        {"BM_Frame/pointer_move_match_up_mode", MatchUpMove}, {"BM_Frame/mode_change_tree_to_memo", ToMemoMode},
        {"BM_Frame/mode_change_memo_to_match_up", ToMatchUpMode}, {"BM_Frame/mode_change_match_up_to_tree", ToTreeMode},
        {"BM_Frame/redraw_after_status_screen", FromStatusScreen},
    }, repaints[] = {
        {"BM_FullRepaint/tree_mode", TreeMove}, {"BM_FullRepaint/memo_mode", MemoMove}, {"BM_FullRepaint/match_up_mode", MatchUpMove},
    };
    for (const auto& f : frames) benchmark::RegisterBenchmark(f.name, FrameAfterKey, f.step);
    for (const auto& r : repaints) benchmark::RegisterBenchmark(r.name, FullRepaint, r.step);
    return true;
}();

}  // namespace
