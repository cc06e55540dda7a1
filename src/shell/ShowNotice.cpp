/*
 * Shows small framed messages and waits for a key. ShowNotice looks a code up in a table and
 * passes its lines to ShowNoticeLines; codes without lines get a box of their own. Both ways end
 * in NoticeBox, which turns NoticePlacement into a position, so the caller sets that first. The
 * answer comes back in KeyText, and the box stays on the screen until something else is drawn over
 * it.
 */
#include "shell/ShowNotice.h"

#include <string>
#include <utility>

#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"

namespace {

struct Anchor { int row, col; };

// The anchor is where the title starts; the frame is built round it. Placement 3 gives (19, 5), so
// the box spans rows 18 to 23 and columns 2 to 27. A placement not listed falls to (5, 51).
Anchor NoticeAnchor(int placement) {
    switch (placement) {
        case 3: return {19, 5};
        case 4: return {14, 39};
        case 5: return {9, 47};
        case 6: return {16, 19};
        default: return {5, 51};
    }
}

// The two message lines of a code; a code without lines gives none.
bool NoticeLines(int code, std::string& first, std::string& second) {
    // Each line must fit the 22 columns between the anchor and the right border, as "Entry is
    // current match" just does.
    static const std::pair<int, std::pair<const char*, const char*>> kLines[] = {
        {1, {"Disk error or not", "valid path name."}},
        {2, {"This file already", "exists."}},
        {53, {"Cannot find this", "file."}},
        {61, {"Disk full!  Cannot", "copy to disk file."}},
        {101, {"This command deletes", "this entry! Continue?"}},
        {102, {"Entry is last of its", "type. Cannot delete."}},
        {103, {"Entry is current match", "theme. Cannot delete."}},
        {104, {"Entry is current memo", "index. Cannot delete."}},
        {105, {"This group is at its", "maximum limit."}},
        {106, {"This command deletes", "this memo! Continue?"}},
        {123, {"There is no current", "memo available."}},
        {124, {"Pasted text too long:", "the rest is left out."}},
        {203, {"Revisions made will be", "discarded! Continue?"}},
        {301, {"Not a valid name", "for this file."}},
        {302, {"This file is not", "useable by program"}},
        {303, {"Another copy is using", "files in this folder."}},
        {304, {"Unsaved work cannot", "be kept for recovery."}},
        {401, {"Printing canceled.", ""}},
        {9058, {"Printer is not", "ready."}},
    };
    for (const auto& [c, lines] : kLines) {
        if (c == code) {
            first = lines.first;
            second = lines.second;
            return true;
        }
    }
    return false;
}

// These codes get the yes/no prompt. A new question needs its code here as well as its lines in
// the table.
bool IsQuestion(int code) { return code == 101 || code == 106 || code == 203; }

// The framed box at the place NoticePlacement names with its title; `body` prints the rest
// from the anchor (row r, column k); then a key is waited for and kept.
template <class Body>
void NoticeBox(Program& p, Body body) {
    TextScreen& s = p.Screen;
    const auto [r, k] = NoticeAnchor(p.NoticePlacement);
    const int row = s.CursorRow(), col = s.CursorCol();
    PopUpFrame(p, r - 1, k - 3, r + 4, k + 22);
    s.Locate(r, k);
    s.Print("  --> NOTICE!");
    body(s, r, k);
    // Capitals let the caller test for "Y" alone: y and Y both count as yes, any other key as no.
    p.KeyText = UpperKey(WaitKey(p));
    s.Locate(row, col);
}

}  // namespace

// Code 500 blanks the 13 characters of the title and prints its own text. Any other code without
// lines keeps the title, with the key prompt right below it.
void ShowNotice(Program& p, int code) {
    std::string first, second;
    if (code != 500 && NoticeLines(code, first, second)) return ShowNoticeLines(p, first, second, IsQuestion(code));
    NoticeBox(p, [&](TextScreen& s, int r, int k) {
        if (code == 500) {
            s.Locate(r, k);
            s.Print(std::string(13, ' '));
            s.Locate(r + 1, k);
            s.Print("      [done]");
            s.Locate(r + 3, k + 1);
        } else {
            s.Locate(r + 1, k + 1);
        }
        s.Print("Press any key...");
    });
}

void ShowNoticeLines(Program& p, const std::string& first, const std::string& second, bool question) {
    NoticeBox(p, [&](TextScreen& s, int r, int k) {
        s.Locate(r + 1, k);
        s.Print(first);
        s.Locate(r + 2, k);
        s.Print(second);
        s.Locate(r + 3, k + 1);
        s.Print(question ? "<Y=YES> <Others=NO>" : "Press any key...");
    });
}
