// All program-wide state in one place: the family record, the view state, the colours and the
// variables every screen shares, with the machine's services. Every routine of the program is
// a free function taking the Program first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Printer.h"
#include "platform/TextScreen.h"
#include "shell/FamilyRecord.h"

class Files;
struct Program;

// Thirteen colour settings, fixed once by the monitor answer at start-up.
struct ColourScheme {
    std::int16_t TreeLineFg = 0, PointerFg = 0, TextFg = 0, MarkFg = 0, MarkBg = 0, IndexFg = 0,
                 IndexBg = 0, StatusBg = 0, BoxFg = 0, BoxBg = 0, PreviewFg = 0, MemoFg = 0,
                 MemoBg = 0;
};

// Thrown to end the program (EXIT from the main menu, Ctrl+C at the monitor question), so that
// everything on the way out is unwound and the terminal restored.
struct ProgramExit {
    int Status = 0;
};

// The workspace loop's flags, which commands set for its next pass: repaint everything, the
// memo preview may be stale, and a key to handle instead of reading one.
struct WorkspaceLoopState {
    bool RedrawAll = false;
    bool PreviewStale = false;
    bool KeyPending = false;
    std::string PendingKey;
};

// The export menu's choices, kept for the whole run and reset for each family, the name of the
// text file typed, and the output of the export being written: a new text file (a handle of
// Disk, 0 when none), the printer, or, for the command line, a sink that takes the bytes (it
// returns 0, or the error number of a write that did not get through). It stops at ESC while
// printing, at a memo that cannot be read (which has had its notice), or at the first line that
// does not get through (ExportError: why; 0 for the other two).
struct ExportState {
    std::int16_t ExportPointerRow = 0, ExportChoiceRow = 0, ExportDestinationRow = 0;
    std::string ExportFileName;
    std::string ExportFileMade;  // the whole name of the text file this export made, while it is written
    int ExportFile = 0;
    std::string ExportText;  // what the export has gathered and not yet sent (ExportChannel.h)
    bool ExportToPrinter = false, ExportStopped = false;
    std::int16_t ExportError = 0;
    // The text files are UTF-8 with LF line ends rather than code page 437 with CR LF: a
    // setting for the whole run, from the environment (export/TextFileFormNamed.h).
    bool TextFilesUtf8 = false;
    std::function<int(std::string_view bytes)> ExportSink;
};

// The help menu's highlighted topic, kept for the whole run so that the menu opens again where
// it was left: its row (4 to 18; 0 until the menu first opens) and its page (0 to 9).
struct HelpMenuState {
    std::int16_t HelpPointerRow = 0, HelpPageIndex = 0;
};

// The double match-up's choices, kept for the whole run and never reset, not even between
// families, so that each F6 starts as the last one was left (0 false, -1 true): the first
// entry's choice is NO, the second entry's choice is NO, the cursor is on the second line.
struct DoubleMatchUpState {
    std::int16_t DoubleFirstNo = 0, DoubleSecondNo = 0, DoubleOnSecond = 0;
};

// What is being typed at this moment, for a request to end that comes in the middle of it: the
// line editor's working text, and where it goes when it is finished: entry `Entry` (not 0), or
// line `MemoLine` (1 to 16) of the memo in MemoLines.
struct TypingState {
    const std::string* Text = nullptr;
    int Entry = 0;
    int MemoLine = 0;
};

// Keeping the open family for its recovery after an unexpected end (storage/KeepRecovery.h).
// The key waits (shell/Keys.h) call the hooks, which the start-up installs: Write once Pending
// work has been waiting since ChangedAt for KeepDelay seconds, End before the program ends on a
// request from outside.
struct RecoveryState {
    static constexpr double KeepDelay = 1.0;
    bool Active = false;     // a family is open and kept
    bool Pending = false;    // a finished change waits to be written
    double ChangedAt = 0;    // Clock seconds of the first change that waits
    std::function<void(Program&)> Write, End;

    FamilyRecord Kept;       // the family as last captured, to tell a change
    ViewState KeptView;
    std::string Image;       // what waits to be written: the record as sections 1 to 3
    std::int64_t WorkLength = 0;  // the work file's bytes that Image refers to
    int Slot = -1;           // the folder's recovery slot in use (-1: none free)
    int ImageHalf = -1;      // which of the slot's family file images the record uses (-1: none)
    bool BaseMade = false;   // that image is in place (or there is none to make)
    std::int64_t FamilySize = -1;   // the family file the work began from (-1: none)
    std::uint64_t FamilyHash = 0;
    std::int64_t ImageSize = 0;
    std::uint64_t ImageHash = 0;
    std::int64_t WorkSynced = 0;    // the work file's length when it was last made durable
    bool Failing = false, Told = false;  // the last write failed; the user has been told
};

struct Program {
    Program(Console& console, Files& files, Clock& clock, Printer& printer)
        : Con(console), Disk(files), Time(clock), Lpt(printer) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Console& Con;
    Files& Disk;
    Clock& Time;
    TextScreen Screen;
    Random Rng;

    FamilyRecord Family;
    ViewState View;
    ColourScheme Colours;

    std::int16_t MemoPerson = 0;
    std::int16_t MemoTopic = 0;
    std::int32_t MemoPosition = 0;
    // How the last line edit ended (see shell/EditLine.h), or what a caller asks of the routine
    // it calls next: its values are these.
    std::int16_t EditExitKey = 0;
    static constexpr std::int16_t ExitUp = 1, ExitDown = 2, ExitEnter = 3, ExitHelp = 5, ExitCancel = 6,
                                  ExitDuplicateLine = 8, ExitNewLine = 9, ExitDeleteLine = 10, ExitPasteOn = 11,
                                  ExitEsc = 27, ExitStore = 300;
    // Adding asks deleting, with this value, to take its entry left empty without a question.
    static constexpr std::int16_t ExitDeleteUnasked = 2001;
    std::int16_t InsertMode = 0;  // -1 insert, 0 overwrite
    std::int16_t LastError = 0;
    std::int16_t NoticePlacement = 0;
    std::string FamilyFileName, BackupFileName, WorkFileName, PathPrefix;
    // A family named on the command line (a name the retrieve dialog takes): the start skips
    // the title screens and the main menu retrieves it at once, as E and that name typed would.
    // Empty once taken, and when none was given.
    std::string FamilyToOpen;
    std::string KeyText;
    std::int16_t LastStatusCode = 0;

    // The files open while a family is worked on, as handles of Disk (0 when closed): the
    // family file (read only) and the work file (read and write).
    int FamilyFile = 0;
    int WorkFile = 0;

    // The printer ports, which main points by the environment.
    Printer& Lpt;

    WorkspaceLoopState Loop;
    ExportState Export;
    HelpMenuState Help;
    DoubleMatchUpState Double;
    TypingState Typing;
    RecoveryState Recovery;
};

// Entry access: the 23 characters of an entry, and storing a text padded or cut to 23.
inline const std::string& Entry(const Program& p, int k) { return p.Family.EntryTable[k]; }
inline void StoreEntry(Program& p, int k, std::string_view text) { p.Family.EntryTable[k] = EntryText(text); }
inline bool InUse(const Program& p, int k) { return InUse(p.Family, k); }
