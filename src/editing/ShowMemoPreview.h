#pragma once

struct Program;

// Memo Mode's lower-left corner: pairs the memo index with the entry under the pointer. When
// one is a person and the other a topic, that pair becomes the current memo (MemoPerson,
// MemoTopic, MemoPosition) and rows 21 to 24 show the two names, "∙" before the memo index,
// and the start of the memo's first line; otherwise there is no current memo and only the
// memo index is shown, in brackets.
void ShowMemoPreview(Program& p);
