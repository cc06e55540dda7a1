// Writes the sample family SAMPLE.MRV that ships with the program, through the program's own
// routines: a new family as the new-file dialog makes it, its entries, marks and topics filled
// in, every memo stored as the memo editor stores it, and the family saved as F10 saves it.
//
//   mrvn_make_sample OUTPUT      (OUTPUT is replaced; run by the build)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "SampleFamily.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessConsole.h"
#include "platform/Printer.h"
#include "shell/DiskErrorTrap.h"
#include "shell/FamilyRecord.h"
#include "shell/Program.h"
#include "shell/SetColourScheme.h"
#include "shell/ViewStateCells.h"
#include "storage/AppendMemo.h"
#include "storage/CreateNewFamily.h"
#include "storage/MakeFileName.h"
#include "storage/SaveFamilyFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMemoLineWidth = 62;
constexpr int kMemoLineCount = 16;

[[noreturn]] void Refuse(const std::string& what) { throw std::runtime_error(what); }

// The width the line editor gives a name in this slot: the grandparents' siblings have one
// character less, so that their fields end at the screen's edge.
int NameWidth(int slot) {
    const bool grandparentsSibling = slot >= 29 && slot != 33 && slot != 38 && slot != 43;
    return grandparentsSibling ? EntryWidth - 1 : EntryWidth;
}

// Stores a text that the program's own editor could have typed there; a longer one would be
// cut without a word, so it stops the build instead.
void Store(Program& p, int k, std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) Refuse("the text '" + std::string(text) + "' is wider than its field");
    StoreEntry(p, k, text);
}

int TopicIndex(std::string_view topic) {
    for (std::size_t i = 0; i < sample::Topics.size(); ++i)
        if (sample::Topics[i] == topic) return sample::FirstTopic + static_cast<int>(i);
    Refuse("no topic '" + std::string(topic) + "'");
}

void FillFamily(Program& p) {
    for (const sample::Person& person : sample::Persons) {
        Store(p, person.slot, person.name, NameWidth(person.slot));
        Store(p, -person.slot, person.description, EntryWidth - 1);
    }

    int lastCategory = 47;
    for (const sample::Category& c : sample::Categories) {
        if (c.slot != lastCategory + 1) Refuse("categories out of order");
        lastCategory = c.slot;
        Store(p, c.slot, c.text, EntryWidth);
        for (int person : c.marked) {
            if (!InUse(p, person)) Refuse("a mark for an empty slot");
            p.Family.MatchGrid(person, c.slot) = -1;
        }
    }
    p.View.LastCategory = static_cast<std::int16_t>(lastCategory);

    for (std::size_t i = 0; i < sample::Topics.size(); ++i) Store(p, sample::FirstTopic + static_cast<int>(i), sample::Topics[i], EntryWidth);
    p.View.LastTopic = static_cast<std::int16_t>(sample::FirstTopic + static_cast<int>(sample::Topics.size()) - 1);

    for (const sample::Memo& memo : sample::Memos) {
        if (!InUse(p, memo.person)) Refuse("a memo for an empty slot");
        if (memo.lines.size() > kMemoLineCount) Refuse("a memo of more than 16 lines");
        for (int k = 0; k <= 17; ++k) p.Family.MemoLines[k].clear();
        int k = 1;
        for (std::string_view line : memo.lines) {
            if (static_cast<int>(line.size()) > kMemoLineWidth) Refuse("the memo line '" + std::string(line) + "' is wider than the memo window");
            p.Family.MemoLines[k++] = std::string(line);
        }
        p.MemoPerson = static_cast<std::int16_t>(memo.person);
        p.MemoTopic = static_cast<std::int16_t>(TopicIndex(memo.topic));
        if (p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic) != 0) Refuse("two memos for one person and topic");
        AppendMemo(p);
        if (p.LastError != 0) Refuse("writing a memo to the work file");
    }
    p.MemoPerson = 0;

    // In their groups the siblings follow their head with no gaps, as the program keeps them.
    for (int g = 0; g < 7; ++g)
        for (int k = GroupHeads[g] + 1; k <= GroupLastSlots[g]; ++k)
            if (InUse(p, k) && !InUse(p, k - 1)) Refuse("a gap in a group of siblings");

    p.View.MatchUpIndex = sample::MatchUpIndex;
    p.View.RememberedCategory = sample::MatchUpIndex;
}

// A new folder of the host's for temporary files ($TMPDIR, or /tmp; %TEMP% on Windows) for the
// work file and the family file: create_directory makes it only where nothing stood.
std::string TempFolder() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) Refuse("finding the folder for temporary files");
    std::random_device seed;
    std::mt19937_64 pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("mrvn-sample-" + std::to_string(pick() % 1000000000000ULL));
        if (fs::create_directory(candidate, ec)) {
            fs::permissions(candidate, fs::perms::owner_all, ec);  // as mkdtemp makes it, on POSIX
            return candidate.generic_string();
        }
    }
    Refuse("making a folder to work in");
}

void WriteSample(const fs::path& output) {
    const std::string dir = TempFolder();
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};

    HeadlessConsole console;
    Files files;
    Clock clock;
    Printer printer;  // default settings: both ports off
    Program p{console, files, clock, printer};
    files.SetBaseDir(dir);
    files.SetTrap([&p](int e) { return DiskErrorTrap(p, e); });
    SetColourScheme(p, true);
    p.NoticePlacement = 5;

    const std::string name = MakeFileName(p, sample::FileName, 1);
    if (name.empty()) Refuse("the file name");
    CreateNewFamily(p, std::string(sample::SubjectName), std::string(sample::SubjectSex), std::string(sample::SubjectBirthDate));
    if (p.LastError != 0) Refuse("creating the family");
    LoadViewState(p);
    FillFamily(p);
    SaveFamilyFile(p);
    if (p.LastError != 0) Refuse("saving the family");

    // The finished file takes the output's name in one step, so the build never sees half of it.
    const fs::path partial = output.string() + ".part";
    fs::copy_file(fs::path(dir) / name, partial, fs::copy_options::overwrite_existing);
    fs::rename(partial, output);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mrvn_make_sample OUTPUT\n");
        return 2;
    }
    try {
        WriteSample(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mrvn_make_sample: %s\n", e.what());
        return 1;
    }
    return 0;
}
