#pragma once

struct Program;

// What EntryCell does at an entry's pointer cell.
enum class CellAction {
    Pointer,     // the pointer glyph "►" in the pointer colour on black
    EditMarker,  // the edit marker "▌" in the pointer colour on black, while the entry is typed
    Blank,       // one space in the current colours, erasing a glyph
    Step,        // nothing written: the cursor just moves past the cell
};

// Places the cursor at the pointer cell of an entry (a person 1..47, a category 48..60, a topic
// list row 61..69, or a description, any negative index) and acts there. The cursor ends on the
// entry's first text column, ready for its text or the line editor. The pointer and edit-marker
// actions leave their colours selected.
void EntryCell(Program& p, int index, CellAction action);

// Row and column of an entry's pointer cell; false for an index that has no cell.
bool PointerCell(int index, int& row, int& col);
