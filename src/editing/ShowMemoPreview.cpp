/*
 * Makes the memo index and the pointer's entry into the current memo that the memo window later
 * opens, and paints a glimpse of it. ShowMemoPreview sets the person and topic first, looks up
 * their position in the family's table and leaves it in MemoPosition. FirstLine takes both the
 * file and the offset from that field, so it may run only after the lookup has given something
 * other than 0.
 */
#include "editing/ShowMemoPreview.h"

#include <cstdint>
#include <string>

#include "platform/Cp437.h"
#include "platform/Files.h"
#include "shell/Program.h"
#include "workspace/TopicAtRow.h"

namespace {

constexpr int kPreviewWidth = 24;
const std::string kBlank25(25, ' ');

// The memo's first line, at most 24 characters. A first line that is empty, or that cannot be
// read at all, counts as 24 blanks.
std::string FirstLine(Program& p) {
    // The sign tells the file: -500 is position 500 of the work file, 500 is position 500 of the
    // family file.
    const bool inWorkFile = p.MemoPosition < 0;
    const int handle = inWorkFile ? p.WorkFile : p.FamilyFile;
    // Widened before the sign is turned, so that the negation cannot overflow a narrower type.
    std::int64_t position = inWorkFile ? -static_cast<std::int64_t>(p.MemoPosition) : p.MemoPosition;
    std::string text;
    std::uint8_t byte = 0;
    while (text.size() < kPreviewWidth && p.Disk.ReadByte(handle, position++, byte)) {
        if (byte == 13 || byte == 127) break;
        text += static_cast<char>(byte);
    }
    if (text.empty()) text.assign(kPreviewWidth, ' ');
    return text;
}

}  // namespace

void ShowMemoPreview(Program& p) {
    TextScreen& s = p.Screen;
    const int index = p.View.MemoIndex, ptr = p.View.Pointer;
    const bool indexIsPerson = IsPerson(index), pointerIsPerson = IsPerson(ptr);
    s.Color(p.Colours.PreviewFg, 0);
    s.ShowCursor(false);

    if (indexIsPerson == pointerIsPerson) {
        // No pair: the index alone, in brackets, on its own side's row.
        const std::string bracketed = "(" + std::string(TrimRight(Entry(p, index))) + ")";
        s.PrintAt(21, 1, kBlank25);
        if (indexIsPerson) s.PrintAt(21, 1, bracketed);
        s.PrintAt(22, 1, kBlank25);
        if (!indexIsPerson) s.PrintAt(22, 1, bracketed);
        // MemoTopic keeps its old value here; the zeros in these two fields mark that there is no
        // current memo.
        p.MemoPosition = 0;
        p.MemoPerson = 0;
        return;
    }
    if (indexIsPerson) {
        p.MemoPerson = static_cast<std::int16_t>(index);
        p.MemoTopic = static_cast<std::int16_t>(TopicAtRow(p));
        s.PrintAt(21, 1, "∙"_cp + Entry(p, p.MemoPerson) + " ");
        s.PrintAt(22, 1, " " + Entry(p, p.MemoTopic));
    } else {
        p.MemoPerson = static_cast<std::int16_t>(ptr);
        p.MemoTopic = static_cast<std::int16_t>(index);
        s.PrintAt(21, 1, " " + Entry(p, p.MemoPerson));
        s.PrintAt(22, 1, "∙"_cp + Entry(p, p.MemoTopic) + " ");
    }

    // Blanked before the return below, or a pair without a memo would keep the previous pair's
    // text. The text starts in column 3, so its 24 characters end in column 26, the last one
    // blanked.
    s.PrintAt(24, 1, ">" + kBlank25);
    p.MemoPosition = p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic);
    if (p.MemoPosition == 0) return;
    std::string text = FirstLine(p);
    if (text == std::string(kPreviewWidth, ' ')) text = "[memo available]";
    s.PrintAt(24, 3, text);
}
