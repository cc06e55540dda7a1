#pragma once

struct Program;

// Reads the family file FamilyFileName into the record and creates the work file empty. On
// success the family file stays open for reading (FamilyFile) and the work file is open
// (WorkFile); the caller judges success by LastError 0 and the signature in MatchGrid (47, 47).
// A file that is missing, unreadable or damaged is refused with its notice and nothing changed.
void OpenFamilyFile(Program& p);
