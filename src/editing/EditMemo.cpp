#include "editing/EditMemo.h"

#include <algorithm>
#include <string>

#include "editing/DrawMemoBody.h"
#include "editing/MemoTitleBar.h"
#include "shell/EditLine.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/AppendMemo.h"
#include "storage/LoadMemoLines.h"

namespace {

// Line n stands on row n + 4, its field on columns 9 to 70.
constexpr int kFirstRow = 5, kLastRow = 20, kFirstCol = 9, kWidth = 62;
constexpr unsigned kMemoKeys = LineEnter | LineUp | LineDown | LineNewLine | LineDuplicate | LineDeleteLine |
                               LineStore | LineHelp | LineCancel;

// Whether a key that ended the line has nothing to do where the cursor is: Up on line 1, Down
// and Enter on line 16, and Ctrl+N and Ctrl+D on line 16 or while line 16 has text (a line is
// added only when none is pushed out).
bool NothingToDo(const Program& p, int row) {
    switch (p.EditExitKey) {
        case Program::ExitUp: return row == kFirstRow;
        case Program::ExitDown:
        case Program::ExitEnter: return row == kLastRow;
        case Program::ExitNewLine:
        case Program::ExitDuplicateLine: return row == kLastRow || !p.Family.MemoLines[16].empty();
        default: return false;
    }
}

// Ctrl+C: the page shows the line as typed under the question, and again after a "no".
bool ConfirmCancel(Program& p) {
    ShowNotice(p, 203);
    if (p.KeyText == "Y") return true;
    DrawMemoBody(p);
    return false;
}

// Up, Down and Enter move to another line, and so does a paste that goes on at the start of the
// next; Ctrl+D, Ctrl+N and Ctrl+minus (or Ctrl+Y) change the lines and the page. Returns false
// for a key that is none of these.
bool LineOperation(Program& p, int n, int row, int col) {
    TextScreen& s = p.Screen;
    auto& lines = p.Family.MemoLines;
    switch (p.EditExitKey) {
        case Program::ExitUp: s.Locate(row - 1, col); return true;
        case Program::ExitDown: s.Locate(row + 1, col); return true;
        case Program::ExitEnter:
        case Program::ExitPasteOn: s.Locate(row + 1, kFirstCol); return true;
        case Program::ExitDuplicateLine:  // a copy of the line below it; the empty line 16 goes to line 17
            for (int k = 16; k >= n; --k) lines[k + 1] = lines[k];
            s.Locate(row + 1, col);
            break;
        case Program::ExitNewLine:  // an empty line below
            for (int k = 16; k >= n + 1; --k) lines[k + 1] = lines[k];
            s.Locate(row + 1, col);
            lines[n + 1].clear();
            break;
        case Program::ExitDeleteLine:  // the lines below move up, line 16 gets the empty line 17
            for (int k = n; k <= 16; ++k) lines[k] = lines[k + 1];
            break;
        default: return false;
    }
    DrawMemoBody(p);
    return true;
}

}  // namespace

void EditMemo(Program& p) {
    TextScreen& s = p.Screen;
    auto& lines = p.Family.MemoLines;
    ShowStatus(p, 8);
    s.Locate(kFirstRow, kFirstCol);
    p.InsertMode = 0;
    // The text the line had when the cursor came onto it, which ESC gives back; a key that the
    // editor answers without leaving the line (F1, a "no" to Ctrl+C, a key with nothing to do
    // here) starts the line editor again on the same text and cursor with this original.
    std::string original;
    bool sameLine = false;
    // While the editor is open, TypingState names the line being typed.
    struct Editing {
        TypingState& typing;
        ~Editing() { typing.MemoLine = 0; }
    } editing{p.Typing};
    // A paste with line breaks goes on at the start of the next line, up to line 16.
    PasteOver paste;

    for (;;) {
        const int n = s.CursorRow() - 4;
        if (!sameLine) original = lines[n];
        sameLine = false;
        const int start = std::clamp(s.CursorCol() - kFirstCol, 0, kWidth - 1);
        s.Color(p.Colours.MemoFg, p.Colours.MemoBg);
        p.EditExitKey = 0;
        s.Locate(s.CursorRow(), kFirstCol);
        p.Typing.MemoLine = n;
        paste.LastLine = n == 16;
        lines[n] = EditLine(p, lines[n], {.Width = kWidth, .Keys = kMemoKeys, .Start = start, .Original = &original, .Paste = &paste});
        const int row = s.CursorRow(), col = s.CursorCol();
        if (NothingToDo(p, row)) {
            sameLine = true;
            continue;
        }
        if (LineOperation(p, n, row, col)) continue;
        switch (p.EditExitKey) {
            case Program::ExitHelp:
                MemoEditorHelp(p);  // what the box covered comes back, the line as typed with it
                s.Locate(row, col);
                sameLine = true;
                break;
            case Program::ExitCancel:
                if (!ConfirmCancel(p)) {
                    sameLine = true;
                    break;
                }
                // The memo as last stored.
                p.MemoPosition = p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic);
                LoadMemoLines(p);
                DrawMemoBody(p);
                return;
            case Program::ExitStore:
                AppendMemo(p);
                if (p.LastError != 0) {
                    // The work file did not take the memo and the pair still has its old one:
                    // the lines stay in the editor, to be stored again or discarded.
                    DrawMemoBody(p);
                    ShowStatus(p, 8);
                    break;
                }
                p.EditExitKey = 0;
                return;
            default: break;  // ESC: the line has its text back; go on with it
        }
    }
}
