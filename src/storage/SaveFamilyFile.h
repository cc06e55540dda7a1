#pragma once

struct Program;

// Writes the whole record as a new family file that then takes the family file's name (the
// old one becomes the backup; see ReplaceFamilyFile) and removes the work file, which is
// overwritten with spaces and synced first and keeps its lock up to the removal of its name. On
// return all files are closed and LastError is 0.
//
// A save that fails on the way (a full disk, Ctrl+C at the disk prompt, any other error) changes
// nothing that matters: the family file, the backup and the work file stay as they were and open
// as before, MemoPositionTable points into them as before, the user has seen a notice, and
// LastError holds the error, so that the user can make room and save again.
void SaveFamilyFile(Program& p);
