// A user at random for the whole program, from the monitor question to EXIT and again: a console
// that draws each key when the program asks for one, weighted by the screen the program is on
// (told by its status line and, where that is shared, by what the screen shows), so that a run
// keeps moving through every screen: the main menu and its dialogs, the workspace in every
// mode, the memo window and editor, the command list, help, the status screen, the double
// match-up, the file menu and the export menus. One key in twelve is dealt from a shuffled deck
// of every possible key, all 256 bytes alone and a zero byte before each of the 256 codes.
//
// Before every read the rules are checked (a Broken is thrown): the family record's rules
// (record_rules.h) while the workspace runs and no new entry stands open, the program-wide
// indexes and the cursor always, and at the main menu that every file is closed. When the file
// menu or the memo window opens, every memo is read: the memo at a position stays as it was
// until a save writes the files anew (memos are only ever appended). The caller may check each
// save as well (`saving`, `saved`).
//
// When the keys are used up the run winds down: editors and menus are left, and at the main
// menu a family in the folder is opened again (or a new one made), until the workspace waits on
// a command; then ScriptEnded is thrown, with the family open for the caller to save.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Console.h"
#include "random_keys.h"

struct Program;

class SoakKeys : public Console {
public:
    // `count` keys; the families are looked for in `homeDir` (the base directory) and `rootDir`
    // (the drive root) when the run winds down.
    SoakKeys(unsigned seed, int count, std::string homeDir, std::string rootDir);

    // A new session on `p`: it starts from the monitor question.
    void Attach(Program& p);

    // Called when the file menu is given S or R, before the save, and at the next read after
    // it, for the caller to check what was saved.
    std::function<void(Program&)> saving, saved;

    bool InWorkspace() const { return stage_ == Stage::Workspace; }
    const KeyLog& Log() const { return log_; }
    // How many of the 512 possible keys the program has been given.
    const std::bitset<512>& KeysGiven() const { return given_; }
    // How often the program has waited on each status code (-100: the start-up screens).
    const std::map<int, std::size_t>& StatusesSeen() const { return statuses_; }

    void Show(const TextScreen&) override {}
    void Beep(int, int) override {}
    std::string ReadKey(const TextScreen& screen, int timeoutMs) override;

private:
    enum class Stage { StartUp, Menus, Workspace };

    void Follow(int status);
    void Check(const TextScreen& s, int status) const;
    void CheckMemoStore();
    std::string Poll();
    std::string NextKey(const TextScreen& s, int status);
    std::string WindDownKey(const TextScreen& s, int status);
    std::string DialogKey(const TextScreen& s, bool windDown);
    std::string WorkspaceKey(const TextScreen& s, int status);
    std::string FieldKey(const TextScreen& s, int row, int col, int context, const std::vector<std::string>& targets,
                         const std::string& fresh, bool exact);
    std::string Deal();
    std::vector<std::string> FamiliesInFolder() const;

    Program* p_ = nullptr;
    KeyDice dice_;
    int left_;
    int windDownKeys_ = 0;
    int windDown_ = 2;
    bool savePending_ = false;
    Stage stage_ = Stage::StartUp;
    std::vector<std::int16_t> fixed_;
    // The memos seen at each position since the family's files were last made anew.
    std::map<std::int32_t, std::vector<std::string>> memos_;
    std::string homeDir_, rootDir_;
    std::vector<std::string> deck_;
    std::size_t dealt_ = 0;
    std::bitset<512> given_;
    std::map<int, std::size_t> statuses_;
    KeyLog log_;
    std::string last_;
    // The name being typed into a file-name field, and the field it is for.
    std::string target_;
    int targetContext_ = 0;
    int freshNames_ = 0;
};
