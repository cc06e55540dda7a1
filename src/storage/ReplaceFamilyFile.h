#pragma once

struct Program;

// The part of a save that makes the new family file: the pointer and the view state stored in the
// record, the record written (WriteFamilyFile) under a temporary name beside the family file and
// synced, then put in the family file's place with the previous family file as the backup
// (Files::PutReplacementInPlace). True once the new family file is on the disk under its name:
// MemoPositionTable then points into it, and the files open before (the previous family file,
// now the backup, and the work file, still locked) are open as they were.
//
// False when it did not get through: the family file, the backup and the work file are as they
// were, no temporary file is left, MemoPositionTable points into the open files as before, the
// user has seen a notice, and LastError holds the error.
bool ReplaceFamilyFile(Program& p);
