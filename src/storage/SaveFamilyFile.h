#pragma once

struct Program;

// Writes the whole record as a new family file that then takes the family file's name (the
// old one becomes the backup) and removes the work file. On return all files are closed.
void SaveFamilyFile(Program& p);
