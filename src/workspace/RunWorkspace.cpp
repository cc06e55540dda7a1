#include "workspace/RunWorkspace.h"

#include <cstdlib>
#include <string>

#include "workspace/DeleteEntry.h"
#include "editing/DoubleMatchUp.h"
#include "editing/MemoWindow.h"
#include "editing/ShowMemoPreview.h"
#include "editing/StatusScreen.h"
#include "export/ExportMenu.h"
#include "help/CommandList.h"
#include "help/HelpMenu.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/CloseAllFiles.h"
#include "storage/FileMenu.h"
#include "storage/KeepRecovery.h"
#include "workspace/AddEntry.h"
#include "workspace/DrawTreeFrame.h"
#include "workspace/EntryCell.h"
#include "workspace/HideMarks.h"
#include "workspace/MoveDown.h"
#include "workspace/MoveLeft.h"
#include "workspace/MoveRight.h"
#include "workspace/MoveUp.h"
#include "workspace/PageTopicList.h"
#include "workspace/RedrawWorkspace.h"
#include "workspace/ReviseEntry.h"
#include "workspace/ShowMarks.h"
#include "workspace/ToggleMark.h"
#include "workspace/TopicAtRow.h"

namespace {

void BlankPreviewFoot(Program& p) {
    p.Screen.ShowCursor(false);
    p.Screen.Color(p.Colours.TextFg, 0);
    p.Screen.Locate(24, 1);
    p.Screen.Print(std::string(29, ' '));
}

// TAB in Memo and Match-Up Mode: the pointer goes to the other side, where it was last.
void FlipSides(Program& p) {
    ViewState& v = p.View;
    EntryCell(p, v.Pointer, CellAction::Blank);
    std::int16_t& listSide = v.Mode == 1 ? v.RememberedTopicRow : v.RememberedCategory;
    if (IsPerson(v.Pointer)) {
        v.RememberedPerson = v.Pointer;
        v.Pointer = listSide;
    } else {
        listSide = v.Pointer;
        v.Pointer = v.RememberedPerson;
    }
    BlankPreviewFoot(p);
}

void Tab(Program& p) {
    ViewState& v = p.View;
    if (v.Mode == 0) {
        EntryCell(p, v.Pointer, CellAction::Blank);
        v.RememberedPerson = static_cast<std::int16_t>(std::abs(v.Pointer));
        v.Pointer = static_cast<std::int16_t>(-v.Pointer);
        ShowStatus(p, 0);
        return;
    }
    FlipSides(p);
    if (v.Mode == 1) p.Loop.PreviewStale = true;
}

// ENTER in Memo Mode: the half of the pair under the pointer becomes the memo index, and the
// pointer leaves it to choose the other half.
void SetMemoIndex(Program& p) {
    ViewState& v = p.View;
    v.MemoIndex = static_cast<std::int16_t>(IsPerson(v.Pointer) ? v.Pointer : TopicAtRow(p));
    BlankPreviewFoot(p);
    p.Loop.PreviewStale = true;
    FlipSides(p);
}

// ENTER in Match-Up Mode: the entry under the pointer becomes the match-up index; the old
// index's marks go and the new one's appear.
void SetMatchUpIndex(Program& p) {
    TextScreen& s = p.Screen;
    ViewState& v = p.View;
    HideMarks(p);
    s.Color(p.Colours.TextFg, 0);
    s.Locate(21, 1);
    s.Print("[Match-Ups]");
    s.Locate(22, 1);
    s.Print("  " + Entry(p, v.Pointer));
    EntryCell(p, v.MatchUpIndex, CellAction::Blank);
    s.Print(TrimRight(Entry(p, v.MatchUpIndex)));
    v.MatchUpIndex = v.Pointer;
    EntryCell(p, v.Pointer, CellAction::Pointer);
    s.Color(p.Colours.IndexFg, p.Colours.IndexBg);
    s.Print(TrimRight(Entry(p, v.Pointer)));
    ShowMarks(p);
}

// F8: Tree, Memo, Match-Up and round again, always ending with the pointer on a person.
void NextMode(Program& p) {
    ViewState& v = p.View;
    switch (v.Mode) {
        case 0:
            if (v.Pointer < 0) v.Pointer = v.RememberedPerson;
            v.Mode = 1;
            p.Loop.PreviewStale = true;
            break;
        case 1:
            if (IsTopicRow(v.Pointer)) {
                v.RememberedTopicRow = v.Pointer;
                v.Pointer = v.RememberedPerson;
            }
            v.Mode = 2;
            p.Screen.ShowCursor(false);
            p.Screen.Color(p.Colours.TextFg, 0);
            p.Screen.Locate(1, 1);
            for (int row = 1; row <= 9; ++row) {
                p.Screen.Print(std::string(25, ' '));
                p.Screen.NewLine();
            }
            break;
        default:
            if (IsCategory(v.Pointer)) {
                v.RememberedCategory = v.Pointer;
                v.Pointer = v.RememberedPerson;
            }
            v.Mode = 0;
            break;
    }
    RedrawWorkspace(p);
}

// F1: the command list until a key. The list is wiped and the names, the index and the marks
// it covered are drawn again; the key that closed it is the next command.
void ShowCommandList(Program& p) {
    TextScreen& s = p.Screen;
    ViewState& v = p.View;
    CommandList(p);
    p.Loop.PendingKey = WaitKey(p);
    s.Color(p.Colours.TextFg, 0);
    for (int row = 3; row <= 23; ++row) s.PrintAt(row, 57, std::string(24, ' '));
    for (int person = 29; person <= 47; ++person) {
        EntryCell(p, person, CellAction::Blank);
        s.Print(TrimRight(Entry(p, person)));
    }
    if (v.Mode == 2) {
        EntryCell(p, v.MatchUpIndex, CellAction::Blank);
        s.Color(p.Colours.IndexFg, p.Colours.IndexBg);
        s.Print(TrimRight(Entry(p, v.MatchUpIndex)));
        ShowMarks(p);
    }
    p.Loop.KeyPending = true;
}

// Draws what the last command left stale and the pointer, and returns the next key.
std::string NextKey(Program& p) {
    TextScreen& s = p.Screen;
    ViewState& v = p.View;
    // Back from a command: what it changed is kept for a recovery, and a recovery that cannot
    // be kept is told, once.
    NoteChanges(p);
    if (RecoveryTroubleToTell(p)) {
        ShowNotice(p, 304);
        p.Loop.RedrawAll = true;
    }
    if (p.Loop.RedrawAll) {
        s.Color(p.Colours.TextFg, 0);
        s.Cls();
        DrawTreeFrame(p);
        RedrawWorkspace(p);
        p.Loop.PreviewStale = true;
        p.Loop.RedrawAll = false;
    }
    if (v.Mode == 0) {
        // The whole padded fields, so that a shorter text erases a longer one.
        const int person = std::abs(v.Pointer);
        s.ShowCursor(false);
        s.Color(p.Colours.TextFg, 0);
        s.Locate(1, 2);
        s.Print(Entry(p, person));
        s.Locate(2, 2);
        s.Print(Entry(p, -person));
    }
    if (v.Mode == 1 && p.Loop.PreviewStale) ShowMemoPreview(p);
    p.Loop.PreviewStale = false;
    EntryCell(p, v.Pointer, CellAction::Pointer);
    s.CursorShape(6, 7);
    s.ShowCursor(true);
    if (p.Loop.KeyPending) {
        p.Loop.KeyPending = false;
        return p.Loop.PendingKey;
    }
    return WaitKey(p);
}

}  // namespace

void RunWorkspace(Program& p) {
    ViewState& v = p.View;
    p.Loop.RedrawAll = true;
    p.Loop.KeyPending = false;
    for (;;) {
        const std::string key = UpperKey(NextKey(p));
        if (key == KeyF8) {
            NextMode(p);
        } else if (key == KeyUp || key == KeyDown) {
            if (v.Pointer > 0 && key == KeyUp) MoveUp(p);
            else if (v.Pointer > 0) MoveDown(p);
            p.Loop.PreviewStale = true;
        } else if (key == KeyLeft) {
            if (v.Pointer >= 10 && v.Pointer <= 47) p.Loop.PreviewStale = true;
            MoveLeft(p);
        } else if (key == KeyRight) {
            if (v.Pointer < 28) p.Loop.PreviewStale = true;
            MoveRight(p);
        } else if (key == KeyPgUp || key == KeyPgDn) {
            if (v.Mode == 1 && IsTopicRow(v.Pointer)) {
                PageTopicList(p, key == KeyPgUp ? -1 : 1);
                p.Loop.PreviewStale = true;
            }
        } else if (key == KeyTab) {
            Tab(p);
        } else if (key == KeyEnter) {
            if (v.Mode == 1) SetMemoIndex(p);
            else if (v.Mode == 2) SetMatchUpIndex(p);
        } else if (key == KeySpace) {
            if (v.Mode == 2) ToggleMark(p);
        } else if (key == KeyF2) {
            if (v.Pointer > 0) AddEntry(p);
            p.Loop.PreviewStale = true;
        } else if (key == KeyF3) {
            ReviseEntry(p);  // after a description it hands the loop a TAB back to the name
            p.Loop.PreviewStale = true;
        } else if (key == KeyF4) {
            DeleteEntry(p);
            p.Loop.PreviewStale = true;
        } else if (key == KeyF6) {
            // The match-up index and the entry under the pointer: two persons or two categories.
            const bool persons = IsPerson(v.Pointer) && IsPerson(v.MatchUpIndex);
            const bool categories = IsCategory(v.Pointer) && IsCategory(v.MatchUpIndex);
            if (v.Mode == 2 && v.Pointer != v.MatchUpIndex && (persons || categories)) {
                DoubleMatchUp(p);
                RedrawWorkspace(p);
            }
        } else if (key == KeyF7) {
            StatusScreen(p);
            p.Loop.RedrawAll = true;
        } else if (key == KeyF1) {
            ShowCommandList(p);
        } else if (key == "H") {
            HelpMenu(p);
            p.Loop.RedrawAll = true;
        } else if (key == KeyF5) {
            // The memo window, once the preview has formed a person/topic pair.
            if (v.Mode == 1 && p.MemoPerson != 0) {
                p.NoticePlacement = 4;
                MemoWindow(p);
                p.Loop.RedrawAll = true;
            }
        } else if (key == KeyF9) {
            p.NoticePlacement = 5;
            ExportMenu(p);
            p.Loop.RedrawAll = true;
        } else if (key == KeyF10) {
            p.NoticePlacement = 5;
            FileMenu(p);
            // The file menu closes the family by leaving " (saved)" or " (quit)" in entry 0.
            if (Entry(p, 0).starts_with(" (")) {
                CloseAllFiles(p);
                return;
            }
            p.Loop.RedrawAll = true;
        }
        // Any other key changes nothing, without a sound.
    }
}
