#include "soak_keys.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string_view>

#include "help/HelpTextTable.h"
#include "platform/Cp437.h"
#include "platform/HeadlessConsole.h"
#include "record_rules.h"
#include "shell/Program.h"

namespace {

// What may be typed as a family file name or an export file name: good names, names that are
// refused, names in the drive root, one level up and in a folder that is not there, and a name
// far outside the folder.
const std::vector<std::string> kNewFamilies = {"JONES", "SMITH", "a:\\kin", "..\\lee.mrv", "con", "a b", "jones.txt",
                                               "nodir\\jones", "..\\..\\..\\..\\..\\..\\OUTSIDE"};
const std::vector<std::string> kMissingFamilies = {"NOSUCH", "prn", "..\\..\\..\\..\\..\\..\\OUTSIDE"};
const std::vector<std::string> kTextFiles = {"OUT1", "OUT2", "a:\\LIST.TXT", "..\\notes", "prn", "x y", "out1.mrv",
                                             "nodir\\list", "..\\..\\..\\..\\..\\..\\OUTSIDE"};
// Which file-name field a target is for.
enum Context { NewFamilyField = 1, ExistingFamilyField, TextFileField };

bool Shows(const TextScreen& s, int row, std::string_view text) { return s.RowText(row).find(text) != std::string::npos; }
bool MonitorQuestion(const TextScreen& s) { return Shows(s, s.CursorRow(), "COLOR monitor?"); }
bool PrinterChoice(const TextScreen& s) {
    return (s.CursorRow() == 21 || s.CursorRow() == 22) && s.CursorCol() == 30 && Shows(s, 21, "Printer #1");
}
bool TextFileChoice(const TextScreen& s) { return s.CursorRow() == 22 && Shows(s, 21, "New text file for this output:"); }

int KeyIndex(const std::string& key) {
    return key.size() == 1 ? static_cast<unsigned char>(key[0]) : 256 + static_cast<unsigned char>(key[1]);
}

}  // namespace

SoakKeys::SoakKeys(unsigned seed, int count, std::string homeDir, std::string rootDir)
    : dice_(seed), left_(count), homeDir_(std::move(homeDir)), rootDir_(std::move(rootDir)) {
    for (int c = 0; c < 256; ++c) deck_.push_back(std::string(1, static_cast<char>(c)));
    for (int c = 0; c < 256; ++c) deck_.push_back(std::string{'\0', static_cast<char>(c)});
    // The first pass is one order for every seed, each seed starting a quarter further on, so
    // that a few short seeds together deal every key.
    std::mt19937 order(0);
    std::shuffle(deck_.begin(), deck_.end(), order);
    std::rotate(deck_.begin(), deck_.begin() + static_cast<long>((seed * 128) % deck_.size()), deck_.end());
}

void SoakKeys::Attach(Program& p) {
    p_ = &p;
    stage_ = Stage::StartUp;
}

std::string SoakKeys::ReadKey(const TextScreen& s, int timeoutMs) {
    const int status = p_->LastStatusCode;
    Follow(status);
    Check(s, status);
    if (stage_ == Stage::Workspace && (status == 6 || status == 7)) CheckMemoStore();
    if (savePending_) {
        savePending_ = false;
        if (saved) saved(*p_);
    }
    const bool windDown = left_ <= 0;
    if (windDown && windDownKeys_ == 0) target_.clear();  // winding down, the names come anew
    // A read with a time limit is a poll, unless the program waits only for the recovery's
    // next write, which the soak's clock, standing still, never brings: that is a plain wait.
    const bool poll = timeoutMs == 0 || (timeoutMs > 0 && !p_->Recovery.Pending);
    const std::string key = poll ? Poll() : windDown ? WindDownKey(s, status) : NextKey(s, status);
    if (key.empty()) return key;
    if (!windDown) --left_;
    else if (++windDownKeys_ > 5000) throw Broken{"the run does not wind down"};
    if (stage_ == Stage::Workspace && status == 6 && (UpperKey(key) == "S" || UpperKey(key) == "R") && saving) {
        saving(*p_);
        savePending_ = true;
    }
    given_.set(static_cast<std::size_t>(KeyIndex(key)));
    log_.Add(key);
    last_ = key;
    return key;
}

// Where the program is: the start-up screens until the main menu shows, the menus until the
// workspace waits on a command, the workspace until the main menu shows again.
void SoakKeys::Follow(int status) {
    ++statuses_[stage_ == Stage::StartUp ? -100 : status];
    switch (stage_) {
        case Stage::StartUp:
            if (status == 5) stage_ = Stage::Menus;
            break;
        case Stage::Menus:
            if (status >= 0 && status <= 2) {
                stage_ = Stage::Workspace;
                fixed_ = FixedCells(*p_);
                memos_.clear();
                windDown_ = 2;
            }
            break;
        case Stage::Workspace:
            if (status == 5) stage_ = Stage::Menus;
            else if (status == -2) {  // saving stores the view state and writes the files anew
                fixed_ = FixedCells(*p_);
                memos_.clear();
            }
            break;
    }
}

void SoakKeys::Check(const TextScreen& s, int status) const {
    const Program& p = *p_;
    const auto fail = [](const std::string& what) { throw Broken{what}; };
    if (!Within(s.CursorRow(), 1, 25) || !Within(s.CursorCol(), 1, 80)) fail("the cursor off the screen");
    if (p.InsertMode != 0 && p.InsertMode != -1) fail("InsertMode");
    for (int flag : {p.Double.DoubleFirstNo, p.Double.DoubleSecondNo, p.Double.DoubleOnSecond})
        if (flag != 0 && flag != -1) fail("a double match-up choice");
    // The help menu's page is the number of topics above the highlighted one.
    const auto help = HelpTextTable();
    if (p.Help.HelpPointerRow == 0) {
        if (p.Help.HelpPageIndex != 0) fail("HelpPageIndex before the help menu opened");
    } else {
        if (!Within(p.Help.HelpPointerRow, 4, 18) || help[static_cast<std::size_t>(p.Help.HelpPointerRow - 4)].empty())
            fail("HelpPointerRow " + std::to_string(p.Help.HelpPointerRow));
        const auto above = std::count_if(help.begin(), help.begin() + (p.Help.HelpPointerRow - 4),
                                         [](std::string_view item) { return !item.empty(); });
        if (p.Help.HelpPageIndex != above) fail("HelpPageIndex " + std::to_string(p.Help.HelpPageIndex));
    }
    if (stage_ == Stage::Workspace) {
        const auto among = [](int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); };
        if (!among(p.Export.ExportPointerRow, {4, 5, 7, 8, 9, 10, 12, 13, 18, 19})) fail("ExportPointerRow");
        if (!among(p.Export.ExportChoiceRow, {4, 5, 7, 8, 9, 10, 12, 13})) fail("ExportChoiceRow");
        if (!among(p.Export.ExportDestinationRow, {18, 19})) fail("ExportDestinationRow");
        if (status != 17) CheckRecord(p, fixed_);  // while a new entry is typed its place stands open
    }
    if (stage_ == Stage::Menus && status == 5 &&
        (p.FamilyFile != 0 || p.WorkFile != 0 || p.Export.ExportFile != 0 || p.Lpt.IsOpen()))
        fail("a file still open at the main menu");
}

void SoakKeys::CheckMemoStore() {
    Program& p = *p_;
    for (int person = 1; person <= 47; ++person) {
        for (int t = 61; t <= p.View.LastTopic; ++t) {
            const std::int32_t at = p.Family.MemoPositionTable(person, t);
            if (at == 0) continue;
            std::vector<std::string> memo = MemoAt(p, at);
            const auto [seen, first] = memos_.try_emplace(at, memo);
            if (!first && seen->second != memo)
                throw Broken{"the memo at " + std::to_string(at) + " (now of person " + std::to_string(person) +
                             ", topic " + std::to_string(t) + ") has changed"};
        }
    }
}

// A look for a key without waiting: the title screen's animation gets one now and then, a
// printout mostly none (and sometimes ESC).
std::string SoakKeys::Poll() {
    if (stage_ == Stage::StartUp) return dice_.Chance(25) ? (left_ > 0 ? Deal() : KeyEnter) : "";
    if (left_ <= 0 || !dice_.Chance(2)) return "";
    return dice_.Chance(50) ? KeyEsc : Deal();
}

std::string SoakKeys::NextKey(const TextScreen& s, int status) {
    if (dice_.Below(12) == 0) return Deal();
    if (stage_ == Stage::StartUp) {
        if (MonitorQuestion(s)) return dice_.Pick({{4, "Y"}, {2, "y"}, {2, "N"}, {1, "n"}});
        return dice_.Pick({{2, KeyEnter}, {1, KeySpace}, {1, "q"}});
    }
    if (stage_ == Stage::Workspace) return WorkspaceKey(s, status);
    if (status == 5) {
        std::string k = dice_.Pick({{30, "E"}, {20, "N"}, {5, "H"}, {10, "X"}, {3, "L"}});
        if (k == "L") return dice_.Letter();
        if (dice_.Chance(30)) k[0] = static_cast<char>(k[0] - 'A' + 'a');
        return k;
    }
    if (status == 17) return DialogKey(s, false);
    if (status == 600) return dice_.Pick({{4, KeyDown}, {3, KeyUp}, {3, KeyEnter}, {2, KeyEsc}});
    return dice_.Pick({{3, KeyEnter}, {2, KeyEsc}, {1, dice_.Letter()}});  // a help page, a notice, "Done!"
}

std::string SoakKeys::WorkspaceKey(const TextScreen& s, int status) {
    switch (status) {
        case 0:
        case 1:
        case 2: {
            const std::string k = dice_.Pick({{80, "E"}, {3, KeyF1}, {4, KeyF6}, {2, KeyF7}, {3, KeyF9}, {2, KeyF10},
                                              {1, "H"}, {2, KeyPgUp}, {2, KeyPgDn}, {1, KeyHome}, {1, KeyEnd}});
            return k == "E" ? WorkspaceEditKey(dice_, last_) : k;
        }
        case 3: return dice_.Pick({{4, KeySpace}, {3, KeyUp}, {3, KeyDown}, {3, KeyEnter}, {2, KeyEsc}});
        case 6: return dice_.Pick({{6, KeyEsc}, {3, "R"}, {3, "S"}, {2, "Q"}, {2, "Y"}, {1, "r"}, {1, "s"}});
        case 7: return MemoWindowKey(dice_);
        case 8: {
            const std::string k = dice_.Pick({{85, "E"}, {2, KeyF1}, {1, KeyCtrlC}, {2, KeyCtrlN}, {2, KeyCtrlD}, {1, KeyCtrlMinus},
                                              {2, KeyInsert}, {2, KeyCtrlLeft}, {2, KeyCtrlRight}, {2, KeyHome},
                                              {2, KeyEnd}, {3, KeyDelete}, {3, KeyBackspace}});
            return k == "E" ? MemoEditorKey(dice_) : k;
        }
        case 11:
            if (PrinterChoice(s)) return dice_.Pick({{2, KeyUp}, {2, KeyDown}, {3, KeySpace}, {4, KeyEnter}, {2, KeyEsc}});
            return dice_.Pick({{4, KeyDown}, {3, KeyUp}, {4, KeySpace}, {3, KeyEnter}, {2, KeyEsc}});
        case 17:
            if (TextFileChoice(s)) return FieldKey(s, 22, 29, TextFileField, kTextFiles, "T", false);
            return EntryTypingKey(dice_);
        case 18: return EntryTypingKey(dice_);
        case 600: return dice_.Pick({{4, KeyDown}, {3, KeyUp}, {3, KeyEnter}, {2, KeyEsc}});
        default: return dice_.Pick({{3, KeyEnter}, {2, KeyEsc}, {1, dice_.Letter()}});
    }
}

// The new-file and open-file dialogs, by the step the cursor stands on. Winding down, every
// step is passed with ENTER and the file name is one that opens (or FINAL for a new family).
std::string SoakKeys::DialogKey(const TextScreen& s, bool windDown) {
    const bool isNew = Shows(s, 10, "CREATE A NEW FILE:");
    const int row = s.CursorRow();
    if (isNew && row == 20) return FieldKey(s, 20, 27, NewFamilyField, windDown ? std::vector<std::string>{"FINAL"} : kNewFamilies, "G", windDown);
    if (!isNew && row == 14) {
        const std::vector<std::string> families = FamiliesInFolder();
        std::vector<std::string> names = families;
        if (!windDown) {  // mostly a family that is there
            names.insert(names.end(), families.begin(), families.end());
            names.insert(names.end(), kMissingFamilies.begin(), kMissingFamilies.end());
        }
        if (!names.empty()) return FieldKey(s, 14, 27, ExistingFamilyField, names, "", windDown);
    }
    if (windDown) return isNew && (row == 12 || row == 14 || row == 16) ? KeyEnter : KeyEsc;
    if (isNew && row == 12)  // the name
        return dice_.Pick({{50, dice_.Letter()}, {12, KeyEnter}, {2, KeyEsc}, {5, KeyDelete}, {5, KeyBackspace},
                           {3, KeyLeft}, {3, KeyRight}, {3, KeyHome}, {2, KeyInsert}, {3, KeySpace}});
    if (isNew && row == 14)  // the sex
        return dice_.Pick({{3, "M"}, {3, "F"}, {1, "m"}, {8, KeyEnter}, {1, KeyEsc}, {1, dice_.Letter()}});
    if (isNew && row == 16)  // the date of birth
        return dice_.Pick({{40, std::string(1, static_cast<char>('0' + dice_.Below(10)))}, {8, "/"}, {12, KeyEnter},
                           {2, KeyEsc}, {5, KeyBackspace}});
    return dice_.Pick({{3, KeyEnter}, {2, KeyEsc}, {1, dice_.Letter()}});  // a notice over the dialog
}

// A key towards one of `targets`, or a name not used before (`fresh` and a number), in the
// file-name field at (row, col): the field is emptied and the name typed, then ENTER; now and
// then (unless `exact`) a stray editing key.
std::string SoakKeys::FieldKey(const TextScreen& s, int row, int col, int context, const std::vector<std::string>& targets,
                               const std::string& fresh, bool exact) {
    if (context != targetContext_ || target_.empty()) {
        // After a name was entered the field is now and then left, so that a run of refused
        // names ends.
        if (!exact && context == targetContext_ && dice_.Chance(40)) return KeyEsc;
        target_ = !exact && !fresh.empty() && dice_.Chance(30)
                      ? fresh + std::to_string(++freshNames_)
                      : targets[static_cast<std::size_t>(dice_.Below(static_cast<int>(targets.size())))];
        targetContext_ = context;
    }
    if (!exact && dice_.Chance(12))
        return dice_.Pick({{6, dice_.Letter()}, {2, KeyDelete}, {2, KeyBackspace}, {1, KeyLeft}, {1, KeyInsert}, {1, KeyEsc}});
    const std::string text(TrimRight(s.RowText(row).substr(static_cast<std::size_t>(col - 1), 35)));
    const int pos = s.CursorCol() - col;
    if (text == target_) {
        target_.clear();
        return KeyEnter;
    }
    // Typed so far: the text shown, and the blanks of the target after it that the cursor has
    // passed (the field does not show a blank at its end).
    const auto upTo = static_cast<std::size_t>(std::max(pos, 0));
    if (target_.starts_with(text) && upTo < target_.size()) {
        if (upTo < text.size()) return KeyEnd;
        if (TrimRight(target_.substr(0, upTo)) == text) return target_.substr(upTo, 1);
    }
    return pos != 0 ? KeyHome : KeyDelete;
}

std::string SoakKeys::WindDownKey(const TextScreen& s, int status) {
    switch (stage_) {
        case Stage::StartUp: return MonitorQuestion(s) ? "Y" : KeyEnter;
        case Stage::Menus:
            if (status == 5) return FamiliesInFolder().empty() ? "N" : "E";
            if (status == 17) return DialogKey(s, true);
            return KeyEsc;
        case Stage::Workspace:
            if (status >= 0 && status <= 2) {
                if (windDown_-- > 0) return KeyEsc;  // answers a question with no, or is ignored
                throw ScriptEnded();
            }
            return status == 8 ? KeyCtrlEnd : KeyEsc;  // the memo is stored; editors and menus are left
    }
    return KeyEsc;
}

std::string SoakKeys::Deal() {
    if (dealt_ == deck_.size()) {
        std::shuffle(deck_.begin(), deck_.end(), dice_.Engine());
        dealt_ = 0;
    }
    return deck_[dealt_++];
}

// The family files in the base directory (by bare name) and in the drive root (as A:\name).
std::vector<std::string> SoakKeys::FamiliesInFolder() const {
    std::vector<std::string> names;
    for (const auto& [dir, prefix] : {std::pair{homeDir_, std::string()}, std::pair{rootDir_, std::string("A:\\")}}) {
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string ext = UpperCase(e.path().extension().string());
            if (e.is_regular_file() && ext == ".MRV") names.push_back(prefix + e.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
