#include "shell/EditLine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/FamilyRecord.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"

namespace {

int TextLength(const std::string& t) { return static_cast<int>(TrimRight(t).size()); }

// Puts character k at index i of t, padding with spaces up to it.
void PlaceAt(std::string& t, int i, char k) {
    const auto at = static_cast<std::size_t>(i);
    if (t.size() <= at) t.resize(at + 1, ' ');
    t[at] = k;
}

// Removes the character at index i; a space at the end keeps the length, so that reprinting
// the text clears the cell it vacated.
void RemoveAt(std::string& t, int i) {
    t.erase(static_cast<std::size_t>(i), 1);
    t += ' ';
}

void Type(std::string& t, int& pos, char k, int width, bool insert) {
    const int len = TextLength(t);
    if (insert) {
        if (pos < len && len == width) return;  // a full field takes nothing more
        if (pos < len) {
            t.insert(static_cast<std::size_t>(pos), 1, k);
            if (static_cast<int>(t.size()) > width) t.resize(static_cast<std::size_t>(width));  // only spaces go
        } else {
            PlaceAt(t, pos, k);
        }
        if (len < width && pos < width - 1) ++pos;
    } else {
        PlaceAt(t, pos, k);
        if (pos < width - 1) ++pos;
    }
}

// The keys that move the cursor in a field of `width` holding `len` characters.
bool Moved(const std::string& key, int& pos, int len, int width) {
    if (key == KeyLeft) pos = std::max(pos - 1, 0);
    else if (key == KeyRight) pos = std::min(pos + 1, width - 1);
    else if (key == KeyCtrlLeft) pos = std::max(pos - 8, 0);
    else if (key == KeyCtrlRight) pos = std::min(pos + 8, width - 1);
    else if (key == KeyHome) pos = 0;
    else if (key == KeyEnd) pos = len;
    else return false;
    return true;
}

bool Printable(const std::string& key) {
    const auto c = static_cast<unsigned char>(key[0]);
    return key.size() == 1 && ((c >= 32 && c <= 126) || c >= 128);
}

// The key that the field hands back, with its code; none for a key the field keeps.
struct HandedBack {
    const std::string& key;
    LineKey bit;
    std::int16_t code;
};
const HandedBack kHandedBack[] = {
    {KeyUp, LineUp, Program::ExitUp},
    {KeyDown, LineDown, Program::ExitDown},
    {KeyCtrlN, LineNewLine, Program::ExitNewLine},
    {KeyCtrlD, LineDuplicate, Program::ExitDuplicateLine},
    {KeyCtrlMinus, LineDeleteLine, Program::ExitDeleteLine},
    {KeyCtrlY, LineDeleteLine, Program::ExitDeleteLine},
    {KeyCtrlEnd, LineStore, Program::ExitStore},
    {KeyF1, LineHelp, Program::ExitHelp},
    {KeyCtrlC, LineCancel, Program::ExitCancel},
};

bool AnyVisible(std::string_view text) { return text.find_first_not_of(" \r") != std::string_view::npos; }

// The notice that some of a paste did not fit, and the screen, with the key kept by notices, as
// it was before it.
void TellLeftOut(Program& p) {
    const TextScreen under = p.Screen;
    const std::string keyText = p.KeyText;
    ShowNotice(p, 124);
    p.Screen = under;
    p.KeyText = keyText;
}

// A paste into the text t, with the cursor at pos, in a field of `width`: inserted character by
// character, what does not fit noted in `paste`. At a line break: a space, or, for a paste that
// goes on over lines, the end of this line with the rest left in `paste` (true), or on the last
// line the end of the paste.
bool TakePaste(std::string& t, int& pos, int width, std::string_view text, PasteOver& paste, bool overLines) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && overLines) {
            const std::string_view rest = text.substr(i + 1);
            if (!paste.LastLine) {
                paste.Rest = rest;
                return true;
            }
            if (AnyVisible(rest)) paste.LeftOut = true;
            break;
        }
        if (c == '\r') c = ' ';
        if (TextLength(t) >= width) {
            if (c != ' ') paste.LeftOut = true;
            continue;
        }
        Type(t, pos, c, width, true);
    }
    return false;
}

// The working text, shown to a request to end that comes while it is typed (TypingState).
class Published {
public:
    Published(TypingState& typing, const std::string& text) : typing_(typing), before_(typing.Text) { typing_.Text = &text; }
    ~Published() { typing_.Text = before_; }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

private:
    TypingState& typing_;
    const std::string* before_;
};

}  // namespace

std::string EditLine(Program& p, std::string_view text, const LineField& field) {
    TextScreen& s = p.Screen;
    const int row = s.CursorRow(), first = s.CursorCol(), width = field.Width;
    const std::string original(field.Original != nullptr ? std::string_view(*field.Original) : text);
    std::string t(TrimRight(text));
    const Published published(p.Typing, t);
    const int fg = s.Foreground(), bg = s.Background();
    int pos = std::clamp(field.Start, 0, width - 1);
    // A paste's account, the caller's when it goes on over lines. A paste that goes on from the
    // line before comes first, as if pasted here.
    PasteOver own;
    PasteOver& paste = field.Paste != nullptr ? *field.Paste : own;
    std::string goingOn = std::exchange(paste.Rest, {});

    for (;;) {
        if (pos == width) pos = width - 1;
        s.Locate(row, first + pos);
        s.CursorShape(p.InsertMode ? 6 : 0, 7);
        s.ShowCursor(true);
        const std::string key = goingOn.empty() ? WaitTypingKey(p) : PasteKey(std::exchange(goingOn, {}));
        const int len = TextLength(t);
        bool done = false;
        const bool pasted = IsPasteKey(key);
        if (pasted) {
            if (TakePaste(t, pos, width, PastedText(key), paste, field.Paste != nullptr)) {
                p.EditExitKey = Program::ExitPasteOn;
                done = true;
            }
        } else if (Moved(key, pos, len, width)) {
            // only the cursor moved
        } else if (key == KeyDelete) {
            if (pos < len) RemoveAt(t, pos);
        } else if (key == KeyInsert) {
            p.InsertMode = static_cast<std::int16_t>(p.InsertMode ? 0 : -1);
        } else if (key == KeyEnter) {
            if (field.Keys & LineEnter) p.EditExitKey = Program::ExitEnter;
            done = true;
        } else if (key == KeyEsc) {
            p.EditExitKey = Program::ExitEsc;
            // Before any family file name has been accepted, nothing is there to go back to.
            if (p.BackupFileName.empty()) return "";
            s.ShowCursor(false);
            s.Locate(row, first);
            s.Print(std::string(static_cast<std::size_t>(len), ' '));
            t = original;
            s.Locate(row, first);
            s.Print(TrimRight(t));
            done = true;
        } else if (key == KeyBackspace || key == KeyRubout) {
            if (pos > 0) {
                if (pos <= len) RemoveAt(t, pos - 1);
                --pos;
            }
        } else if (Printable(key)) {
            Type(t, pos, key[0], width, p.InsertMode != 0);
        } else {
            for (const HandedBack& h : kHandedBack) {
                if (key == h.key && (field.Keys & h.bit)) {
                    p.EditExitKey = h.code;
                    done = true;
                }
            }
        }
        if (done && !pasted) break;
        s.ShowCursor(false);
        s.Color(fg, bg);
        s.Locate(row, first);
        s.Print(t);
        if (done) break;
        // All of a paste is placed, with the text shown as it now stands.
        if (pasted && paste.LeftOut) {
            paste.LeftOut = false;
            TellLeftOut(p);
        }
    }
    s.Locate(row, first + pos);
    return std::string(TrimRight(t));
}
