/*
 * Runs the dialog as a chain of steps: FileDialog draws the box, then calls the method of the
 * current Step until one answers Done. Each method draws its own field, takes the input and names
 * the step to follow, and ESC leads one step back or, from the first step, out. Name, sex and date
 * stay in Dialog, so a step returned to shows them again. Only FileNameStep touches the disk: it
 * opens, recovers or creates the family, and a refusal brings the user back to the same field.
 */
#include "storage/FileDialog.h"

#include <string>

#include "shell/EditLine.h"
#include "platform/Cp437.h"
#include "platform/Files.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/CheckFileName.h"
#include "storage/CloseAllFiles.h"
#include "storage/CreateNewFamily.h"
#include "storage/MakeFileName.h"
#include "storage/KeepRecovery.h"
#include "storage/OfferRecovery.h"
#include "storage/OpenFamilyFile.h"
#include "storage/TakeFolder.h"
#include "storage/TypedFamilyName.h"

namespace {

enum class Step { Name, Sex, BirthDate, FileName, Done };

struct Dialog {
    // A new family has its name, sex and birth date on rows 12, 14 and 16, so its file name goes
    // below them.
    Dialog(Program& program, FileDialogKind k) : p(program), kind(k), fileRow(k == FileDialogKind::New ? 19 : 13) {}

    Program& p;
    FileDialogKind kind;
    int fileRow;  // the row of "File name:"
    // The sex is seven characters wide from the start, as "Male   " and "Female " are, so that
    // printing one covers the other completely.
    std::string name, sex = "       ", date, file;
    bool entered = false;  // `file` holds a name given beforehand, to be taken as entered

    void Frame() { p.Screen.Color(p.Colours.BoxFg, p.Colours.BoxBg); }
    void Reversed() { p.Screen.Color(p.Colours.BoxBg, p.Colours.BoxFg); }
    // " text" padded with spaces up to and including column `last`, from column `col`.
    void Field(int row, int col, const std::string& text, int last) {
        std::string s = " " + text;
        // Counts both end columns and cuts as well as pads: columns 35 to 61 give 27, the leading
        // space and 26 characters of name.
        s.resize(static_cast<std::size_t>(last - col + 1), ' ');
        p.Screen.PrintAt(row, col, s);
    }
    // Shows a field reversed, edits it, and shows it again in the frame colours.
    std::string EditField(int row, int col, const std::string& text, int width, int last) {
        Reversed();
        Field(row, col, text, last);
        // One column further right, past the leading space that Field prints.
        p.Screen.Locate(row, col + 1);
        std::string edited = EditLine(p, text, {.Width = width});
        Frame();
        Field(row, col, edited, last);
        return edited;
    }

    Step NameStep() {
        Frame();
        p.Screen.PrintAt(12, 24, "Your Name: ");
        name = EditField(12, 35, name, 26, 61);
        return p.EditExitKey == Program::ExitEsc ? Step::Done : Step::Sex;
    }

    Step SexStep() {
        // M and F only change the choice, and the next pass draws it; other keys change nothing.
        // Enter goes on even while the field is still blank.
        for (;;) {
            Frame();
            p.Screen.PrintAt(14, 24, "Your Sex: ");
            Reversed();
            p.Screen.PrintAt(14, 34, " " + sex);
            p.Screen.Locate(14, 35);
            p.Screen.CursorShape(6, 7);
            p.Screen.ShowCursor(true);
            const std::string key = UpperKey(WaitKey(p));
            Step next = Step::Sex;
            if (key == "M") sex = "Male   ";
            else if (key == "F") sex = "Female ";
            else if (key == KeyEnter) next = Step::BirthDate;
            else if (key == KeyEsc) next = Step::Name;
            if (next == Step::Sex) continue;
            p.Screen.ShowCursor(false);
            Frame();
            p.Screen.PrintAt(14, 34, " " + sex);
            return next;
        }
    }

    Step BirthDateStep() {
        Frame();
        p.Screen.PrintAt(16, 24, "Your Date of Birth: ");
        date = EditField(16, 44, date, 18, 62);
        return p.EditExitKey == Program::ExitEsc ? Step::Sex : Step::FileName;
    }

    // The typed name led nowhere: the folder is given up and the name may be typed again.
    Step Refused() {
        ReleaseFolder(p);
        return Step::FileName;
    }

    Step FileNameStep() {
        Frame();
        p.Screen.PrintAt(fileRow, 22, "File name:");
        p.Screen.PrintAt(fileRow + 1, 22, "--> ");
        // The flag is cleared at once, so a name that is refused comes back as text to edit
        // instead of being tried again without end. EditExitKey is still 0 on this path, so the
        // ESC check below lets it through.
        if (entered) {
            // A name given beforehand goes on as one typed there and entered.
            entered = false;
            Field(fileRow + 1, 26, file, 61);
        } else {
            file = EditField(fileRow + 1, 26, file, FileNameFieldWidth, 61);
        }
        if (p.EditExitKey == Program::ExitEsc) {
            if (kind == FileDialogKind::Existing) return Step::Done;
            Frame();
            // Blanks columns 26 to 61, the whole field, because the file name is dropped when the
            // user goes back to the birth date.
            p.Screen.PrintAt(fileRow + 1, 26, std::string(36, ' '));
            file.clear();
            return Step::BirthDate;
        }
        const int split = CheckFileName(file);
        if (split == -1) {
            ShowNotice(p, 301);
            return Step::FileName;
        }
        // The split is the length of the folder part: with 3, the first three characters become
        // the prefix, in capitals, and the rest goes to MakeFileName; with 0 the prefix is empty.
        p.PathPrefix = UpperCase(file.substr(0, static_cast<std::size_t>(split)));
        p.LastError = 0;
        if (MakeFileName(p, std::string_view(file).substr(static_cast<std::size_t>(split)), 1).empty()) {
            ShowNotice(p, 301);
            return Step::FileName;
        }
        // Whatever an earlier attempt opened is given up before this one. Where the folder has
        // a recovery, the folder is taken first, so that it is offered to this copy alone (a
        // copy at work here has its own).
        CloseAllFiles(p);
        if (RecoveryInFolder(p)) {
            if (!TakeFolder(p)) return Step::FileName;
            switch (OfferRecovery(p)) {
                case RecoveryOutcome::Recovered: return Step::Done;
                case RecoveryOutcome::Blocked: return Refused();
                // Nothing was recovered, so the ordinary opening or creating below goes on with
                // the folder still taken.
                case RecoveryOutcome::None: break;
            }
        }
        if (kind == FileDialogKind::Existing) {
            OpenFamilyFile(p);
            // Opening without an error is not enough: the cell at 47, 47 must also hold the
            // signature, or the file is refused as no family file.
            if (p.LastError != 0 || p.Family.MatchGrid(47, 47) != FileSignature) return Refused();
            // Comes after the family is loaded, since BeginKeeping copies the record as the state
            // that later changes are compared with.
            BeginKeeping(p, KeepFrom::File);
            return Step::Done;
        }
        p.LastError = 0;
        // Opened only to learn whether the file exists. Success means that the name is in use, so
        // the dialog refuses it rather than overwrite a family.
        if (const int h = p.Disk.OpenRead(p.FamilyFileName); h != 0) p.Disk.Close(h);
        if (p.LastError == 0) {
            ShowNotice(p, 2);
            return Refused();
        }
        // Error 53 is the one result that lets the creation go on; any other leaves it unclear
        // whether the name is free.
        if (p.LastError != 53) {
            ShowNotice(p, 1);
            return Refused();
        }
        // Clears the 53 of the test above, which could otherwise be taken for a failure of
        // CreateNewFamily.
        p.LastError = 0;
        CreateNewFamily(p, name, sex, date);
        if (p.LastError != 0) return Refused();
        BeginKeeping(p, KeepFrom::Nothing);
        return Step::Done;
    }
};

}  // namespace

void FileDialog(Program& p, FileDialogKind kind, std::string_view entered) {
    TextScreen& s = p.Screen;
    p.NoticePlacement = 0;
    p.InsertMode = -1;
    PopUpFrame(p, 8, 19, 22, 64);
    s.Locate(10, 22);
    s.Print(kind == FileDialogKind::New ? "CREATE A NEW FILE:" : "RETRIEVE AN EXISTING FILE:");
    Dialog d(p, kind);
    d.file = entered;
    d.entered = !entered.empty();
    Step step = Step::FileName;
    if (kind == FileDialogKind::New) {
        step = Step::Name;
        s.Color(7, 0);
        s.Locate(1, 1);
        s.Print(std::string(79, ' '));
    }
    while (step != Step::Done) {
        ShowStatus(p, 17);
        // SexStep and a name given beforehand do not set this key, so an ESC left from an earlier
        // step would be read as the answer to this one.
        p.EditExitKey = 0;
        // Mends the corner of the frame that a notice box covers.
        d.Frame();
        // Sixteen bars from column 48 reach column 63, and the corner lands on 64, the right edge
        // given to PopUpFrame.
        std::string bar;
        for (int i = 0; i < 16; ++i) bar += "═"_cp.view();
        p.Screen.PrintAt(8, 48, bar + "╗"_cp);
        p.Screen.PrintAt(9, 48, std::string(16, ' ') + "║"_cp);
        switch (step) {
            case Step::Name: step = d.NameStep(); break;
            case Step::Sex: step = d.SexStep(); break;
            case Step::BirthDate: step = d.BirthDateStep(); break;
            case Step::FileName: step = d.FileNameStep(); break;
            case Step::Done: break;
        }
    }
}
