#pragma once

struct Program;

// Asks for the name of a new text file, completes it with ".TXT" and creates it. A bad name
// gives notice 301, a name that exists notice 2, any other failure notice 1, and the prompt
// comes back with the text kept. The file is made with exclusive creation, so an existing file
// is never replaced, not even one that appears after the test. True when the file is open for
// the export (ExportFile, made under the name ExportFileMade); false after ESC. ExportFileName
// keeps the text as typed.
bool TextFileDialog(Program& p);
