// mrvn dump and mrvn load: the JSON of a family, and back to the family file that the
// program's own save writes for that family, byte for byte, for the sample, a maximal family,
// the families of the fuzz corpus that the reader takes, every byte value of a text, and what
// only a damaged file holds; the inputs that load refuses, each with the field at fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../bench/MaximalFamily.h"
#include "cli/DumpCommand.h"
#include "cli/LoadCommand.h"
#include "cli_fixture.h"
#include "shell/RunProgram.h"
#include "storage/SaveFamilyFile.h"

#ifndef MRVN_FAMILY_CORPUS
#error "MRVN_FAMILY_CORPUS names the fuzz corpus of family files"
#endif

namespace {

using nlohmann::json;

// The family file that the program's save writes for the family file `bytes`, opened as the
// main menu's E opens it; "" when the reader refuses it.
std::string SavedByTheProgram(const std::string& bytes) {
    StorageProgram s;
    s.dir.Write("F.MRV", bytes);
    s.Name("F");
    s.h.con.Push("k");  // for the notice of a refusal
    OpenFamilyFile(s.p);
    if (s.p.LastError != 0 || s.p.Family.MatchGrid(47, 47) != FileSignature) return "";
    LoadViewState(s.p);
    SaveFamilyFile(s.p);
    EXPECT_EQ(s.p.LastError, 0);
    return s.dir.Read("F.MRV");
}

// The family file `bytes` opened and saved from the screen: E at the main menu, its name, F10, S,
// and X to end.
std::string SavedFromTheScreen(const std::string& bytes) {
    StorageProgram s;
    s.dir.Write("F.MRV", bytes);
    s.h.Keys({"y", "k", "k", "e", "F", KeyEnter, KeyF10, "s", "k", "x", "k"});
    try {
        RunProgram(s.p);
        ADD_FAILURE() << "the program did not end";
    } catch (const ProgramExit&) {
    } catch (const ScriptEnded&) {
        ADD_FAILURE() << "the screen wanted more keys: " << s.h.Row(25);
    }
    return s.dir.Read("F.MRV");
}

CommandResult Dump(const std::string& path) { return RunCommand({AddDumpCommand}, {"dump", path}); }
CommandResult Load(const std::vector<std::string>& args) {
    std::vector<std::string> all{"load"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCommand({AddLoadCommand}, all);
}

// load(dump(F)): the JSON in `jsonText`, the family file's bytes as the result.
std::string LoadOfDump(const std::string& bytes, std::string* jsonText = nullptr) {
    TempDir dir;
    dir.Write("F.MRV", bytes);
    const CommandResult d = Dump(dir.Host("F.MRV"));
    EXPECT_EQ(d.Status, 0) << d.Err;
    EXPECT_EQ(d.Err, "");
    dir.Write("F.json", d.Out);
    const CommandResult l = Load({dir.Host("F.json"), "-o", dir.Host("NEW.MRV")});
    EXPECT_EQ(l.Status, 0) << l.Err;
    EXPECT_EQ(l.Err, "");
    EXPECT_EQ(l.Out, "");
    if (jsonText != nullptr) *jsonText = d.Out;
    return dir.Read("NEW.MRV");
}

void ComesBackAsItsSave(const std::string& bytes, const std::string& what) {
    const std::string saved = SavedByTheProgram(bytes);
    ASSERT_FALSE(saved.empty()) << what << " opens";
    // For a family that the program wrote, the workspace changes nothing on the way to F10.
    EXPECT_TRUE(SavedFromTheScreen(bytes) == saved) << what;
    const std::string loaded = LoadOfDump(bytes);
    EXPECT_TRUE(loaded == saved) << what << ": " << loaded.size() << " bytes from load, " << saved.size() << " from the save";
}

// A small family: two persons, a category, two topics, two memos (one with an empty line).
HandFile SmallFamily() {
    HandFile f(62);
    f.NewView();
    f.Entry(1, "Ann Jones");
    f.Entry(-1, "Subject");
    f.Entry(10, "Bob");
    f.Entry(48, "Female");
    f.Cell(1, 48, -1);
    f.Entry(61, "Birth Date");
    f.Entry(62, "School");
    f.AddMemo(1, 61, "3 March 1961\x7f");
    f.AddMemo(10, 62, "Grammar school\r\rthen college\x7f");
    return f;
}

}  // namespace

TEST(DumpCommand, TheJsonOfASmallFamily) {
    TempDir dir;
    dir.Write("F.MRV", SmallFamily().bytes);
    const CommandResult r = Dump(dir.Host("F.MRV"));
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, R"({
  "format": "mrvn family",
  "version": 1,
  "view": {
    "pointer": 1,
    "match_up_index": 48,
    "memo_index": 61,
    "remembered_person": 1,
    "remembered_category": 48,
    "remembered_topic_row": 61,
    "last_category": 48,
    "last_topic": 62,
    "mode": 0,
    "topic_scroll": 0
  },
  "persons": [
    {
      "slot": 1,
      "name": "Ann Jones",
      "description": "Subject",
      "marks": [
        48
      ]
    },
    {
      "slot": 10,
      "name": "Bob",
      "description": "",
      "marks": []
    }
  ],
  "categories": [
    {
      "slot": 48,
      "text": "Female"
    }
  ],
  "topics": [
    {
      "slot": 61,
      "text": "Birth Date"
    },
    {
      "slot": 62,
      "text": "School"
    }
  ],
  "memos": [
    {
      "person": 1,
      "topic": 61,
      "lines": [
        "3 March 1961"
      ]
    },
    {
      "person": 10,
      "topic": 62,
      "lines": [
        "Grammar school",
        "",
        "then college"
      ]
    }
  ]
}
)");
}

TEST(DumpAndLoad, TheSampleAndAMaximalFamilyComeBackAsTheirSave) {
    ComesBackAsItsSave(ReadHost(MRVN_SAMPLE_FILE), "the sample family");
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    bench::SavedMaximalFamily(b.p, dir);
    ComesBackAsItsSave(ReadHost(dir.File("MAXIMAL.MRV")), "the maximal family");
}

// Every family of the corpus that the reader takes comes back as its save; one it refuses, dump
// refuses too.
TEST(DumpAndLoad, TheFamiliesOfTheFuzzCorpusComeBackAsTheirSave) {
    int taken = 0, refused = 0;
    for (const auto& e : std::filesystem::directory_iterator(MRVN_FAMILY_CORPUS)) {
        const std::string bytes = ReadHost(e.path().string());
        const std::string name = e.path().filename().string();
        const std::string saved = SavedByTheProgram(bytes);
        if (saved.empty()) {
            ++refused;
            TempDir dir;
            dir.Write("F.MRV", bytes);
            const CommandResult d = Dump(dir.Host("F.MRV"));
            EXPECT_EQ(d.Status, 1) << name;
            EXPECT_EQ(d.Out, "") << name;
            continue;
        }
        ++taken;
        EXPECT_TRUE(LoadOfDump(bytes) == saved) << name;
    }
    // The corpus holds both kinds, so that neither half of this test is empty.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

// Each byte value of a text is one character of its own in the JSON, the glyph the screen shows,
// and the same byte again after the load; in a memo every byte but 13 and 127, which end its
// lines and itself.
TEST(DumpAndLoad, EveryByteOfATextIsOneCharacterAndBack) {
    HandFile f(61);
    f.NewView();
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // 23 bytes to an entry: persons 1 to 11 and their descriptions; the last one ends in a
    // blank, which a name does not keep, so byte 32 comes again inside.
    for (int i = 0; i * 23 < 256; ++i) {
        std::string text = all.substr(static_cast<std::size_t>(i) * 23, 23);
        if (i == 11) text = " " + text;
        f.Entry(i + 1, text);
        f.Entry(-(i + 1), text);
    }
    std::string memo;
    for (int b = 0; b < 256; ++b)
        if (b != 13 && b != 127) memo += static_cast<char>(b);
    f.AddMemo(1, 61, memo.substr(0, 100) + "\r" + memo.substr(100) + "\x7f");

    std::string text;
    const std::string loaded = LoadOfDump(f.bytes, &text);
    EXPECT_TRUE(loaded == SavedByTheProgram(f.bytes));
    const json j = json::parse(text);
    EXPECT_EQ(j["persons"][0]["name"], "␀☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬");
    EXPECT_EQ(j["persons"][11]["name"], " ²■\u00a0");  // 253 to 255: the last is no blank to drop
    // One character for each byte: 256 texts of one character, all different.
    std::set<std::string> characters;
    for (int i = 0; i < 12; ++i) {
        const std::string name = j["persons"][i]["name"];
        std::size_t at = 0;
        while (at < name.size()) {
            std::size_t next = at;
            cp437::DecodeUtf8(name.data(), name.size(), next);
            characters.insert(name.substr(at, next - at));
            at = next;
        }
    }
    EXPECT_EQ(characters.size(), 256u);
    EXPECT_EQ(cp437::FromUtf8(j["memos"][0]["lines"][1].get<std::string>()), memo.substr(100));
}

// Marks other than 0 and -1, cells that no save fills, entry 0, a memo that its file ends before
// its 127, a memo of more than 16 lines and two pairs that share a memo: kept as the save keeps
// them.
TEST(DumpAndLoad, WhatOnlyADamagedFileHoldsIsKeptAsTheSaveKeepsIt) {
    HandFile f = SmallFamily();
    f.Cell(10, 50, 5);
    f.Cell(0, 52, 7);
    f.Cell(20, 47, -3);
    f.Cell(3, 49, -1);  // a mark for an empty slot
    f.Entry(0, " (saved)");
    std::string many;
    for (int k = 1; k <= 20; ++k) many += "line " + std::to_string(k) + (k < 20 ? "\r" : "\x7f");
    const auto shared = static_cast<std::int32_t>(f.bytes.size() + 1);
    f.AddMemo(2, 61, many);
    f.Position(2, 62, shared);
    f.AddMemo(10, 61, "to the end of the file");

    std::string text;
    const std::string loaded = LoadOfDump(f.bytes, &text);
    EXPECT_TRUE(loaded == SavedByTheProgram(f.bytes));
    const json j = json::parse(text);
    EXPECT_EQ(j["persons"][2]["other_marks"], json::parse(R"([{"category": 50, "value": 5}])"));
    EXPECT_EQ(j["persons"][1], json::parse(R"({"slot": 3, "name": "", "description": "", "marks": [49]})"));
    EXPECT_EQ(j["other_cells"], json::parse(R"([{"row": 0, "column": 52, "value": 7}, {"row": 20, "column": 47, "value": -3}])"));
    EXPECT_EQ(j["closing_note"], " (saved)");
    ASSERT_EQ(j["memos"].size(), 5u);
    EXPECT_EQ(j["memos"][1]["lines"].size(), 20u);
    EXPECT_EQ(j["memos"][2]["lines"], j["memos"][1]["lines"]);
    EXPECT_EQ(j["memos"][3]["lines"], json::parse(R"(["to the end of the file"])"));
}

// Each input that load refuses, with the line that names the field at fault; nothing is written.
TEST(LoadCommand, RefusesWhatIsNotAFamilyNamingTheField) {
    TempDir dir;
    dir.Write("F.MRV", SmallFamily().bytes);
    const json base = json::parse(Dump(dir.Host("F.MRV")).Out);
    const auto with = [&](const std::function<void(json&)>& change) {
        json j = base;
        change(j);
        return j.dump();
    };
    const std::string longName(24, 'x');
    const struct {
        std::string input;
        std::string message;  // after "FILE: "
    } cases[] = {
        {"{", "not JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {"{\"format\": \"mrvn \xff\"}", "not JSON: parse error at line 1, column 18: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"mrvn \xff'"},
        {R"({"format": "mrvn family", "persons": [{"slot": 1, "name": "A", "name": "B"}]})", "persons[0]: the key \"name\" is given twice"},
        {"[]", "the file: an object {...} is wanted"},
        {with([](json& j) { j["colour"] = "red"; }), "colour: an unknown key"},
        {with([](json& j) { j.erase("memos"); }), "memos: missing"},
        {with([](json& j) { j["format"] = "gedcom"; }), "format: \"mrvn family\" is wanted"},
        {with([](json& j) { j["version"] = 2; }), "version: 1 is the version this program reads"},
        {with([](json& j) { j["view"]["mode"] = 3; }), "view.mode: 3 is out of range: 0 (Tree Mode), 1 (Memo Mode) or 2 (Match-Up Mode)"},
        {with([](json& j) { j["view"]["pointer"] = 70; }), "view.pointer: 70 is out of range: a person 1 to 47, or a description -47 to -1 in Tree Mode"},
        {with([](json& j) { j["view"]["last_topic"] = 311; }), "view.last_topic: 311 is out of range: 61 to 310"},
        {with([](json& j) { j["view"]["topic_scroll"] = 4; }), "view.topic_scroll: 4 is out of range: -2 to 3 for this last topic"},
        {with([](json& j) { j["view"].erase("memo_index"); }), "view.memo_index: missing"},
        {with([](json& j) { j["view"]["zoom"] = 1; }), "view.zoom: an unknown key"},
        {with([](json& j) { j["view"]["mode"] = 40000; }), "view.mode: 40000 is out of range: from -32768 to 32767"},
        {with([](json& j) { j["persons"][1]["slot"] = 48; }), "persons[1].slot: 48 is out of range: persons 1 to 47"},
        {with([](json& j) { j["persons"][1]["slot"] = 1; }), "persons[1].slot: person 1 is given twice (also at persons[0].slot)"},
        {with([&](json& j) { j["persons"][0]["name"] = longName; }), "persons[0].name: 24 characters; an entry holds at most 23"},
        {with([](json& j) { j["persons"][0]["name"] = "5 €"; }), "persons[0].name: character 3 (U+20AC) has no code page 437 form"},
        {with([](json& j) { j["persons"][0]["description"] = "a\tb"; }), "persons[0].description: character 2 is the control character U+0009 (bytes 0 to 31 and 127 are written as their glyphs, \"␀\", \"☺\" ... \"▼\", \"⌂\")"},
        {with([](json& j) { j["persons"][0]["name"] = 7; }), "persons[0].name: a text \"...\" is wanted"},
        {with([](json& j) { j["persons"][0]["marks"] = {47}; }), "persons[0].marks[0]: 47 is out of range: categories 48 to 60"},
        {with([](json& j) { j["persons"][0]["marks"] = {48, 48}; }), "persons[0].marks[1]: category 48 is given twice (also at persons[0].marks[0])"},
        {with([](json& j) { j["persons"][0]["marks"] = {48.0}; }), "persons[0].marks[0]: a whole number is wanted, categories 48 to 60"},
        {with([](json& j) { j["persons"][0]["marks"] = 48; }), "persons[0].marks: a list [...] is wanted"},
        {with([](json& j) { j["persons"][0]["other_marks"] = json::parse(R"([{"category": 49, "value": -1}])"); }), "persons[0].other_marks[0].value: -1 is a true mark: it goes in marks"},
        {with([](json& j) { j["persons"][0]["other_marks"] = json::parse(R"([{"category": 48, "value": 2}])"); }), "persons[0].other_marks[0]: category 48 is given twice (also at persons[0].marks[0])"},
        {with([](json& j) { j["persons"][0]["other_marks"] = json::parse(R"([{"category": 49}])"); }), "persons[0].other_marks[0].value: missing"},
        {with([](json& j) { j["topics"][1]["slot"] = 63; }), "topics[1].slot: 63 is out of range: topics 61 to 62 (view.last_topic)"},
        {with([](json& j) { j["categories"][0].erase("text"); }), "categories[0].text: missing"},
        {with([](json& j) { j["memos"][1]["topic"] = 63; }), "memos[1].topic: 63 is out of range: topics 61 to 62 (view.last_topic)"},
        {with([](json& j) { j["memos"][1]["person"] = 1; j["memos"][1]["topic"] = 61; }), "memos[1]: the memo of person 1 and topic 61 is given twice (also at memos[0])"},
        {with([](json& j) { j["memos"][0]["lines"] = json::array(); }), "memos[0].lines: a memo has at least one line (an empty memo is [\"\"])"},
        {with([](json& j) { j["memos"][0]["lines"][0] = "do ♪ re"; }), "memos[0].lines[0]: character 4 (U+266A, byte 13) ends a memo's line in a family file and cannot stand in one"},
        {with([](json& j) { j["memos"][0]["lines"][0] = "⌂"; }), "memos[0].lines[0]: character 1 (U+2302, byte 127) ends a memo in a family file and cannot stand in one"},
        {with([](json& j) { j["other_cells"] = json::parse(R"([{"row": 1, "column": 48, "value": 3}])"); }), "other_cells[0]: row 1, column 48 holds a mark (see persons[].marks)"},
        {with([](json& j) { j["other_cells"] = json::parse(R"([{"row": 1, "column": 47, "value": 3}])"); }), "other_cells[0]: row 1, column 47 holds the view state (see view)"},
        {with([](json& j) { j["other_cells"] = json::parse(R"([{"row": 47, "column": 47, "value": 3}])"); }), "other_cells[0]: row 47, column 47 holds the family file's signature"},
        {with([](json& j) { j["other_cells"] = json::parse(R"([{"row": 0, "column": 47, "value": 0}])"); }), "other_cells[0].value: 0 is what the cell holds anyway: leave it out"},
        {with([](json& j) { j["closing_note"] = std::string(30, 'n'); }), "closing_note: 30 characters; an entry holds at most 23"},
    };
    for (const auto& c : cases) {
        dir.Write("in.json", c.input);
        const CommandResult r = Load({dir.Host("in.json"), "-o", dir.Host("NEW.MRV")});
        EXPECT_EQ(r.Status, 1) << c.message;
        EXPECT_EQ(r.Err, dir.Host("in.json") + ": " + c.message + "\n");
        EXPECT_FALSE(dir.Has("NEW.MRV")) << c.message;
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"F.MRV", "in.json"}));

    // Every problem is told, each on a line of its own.
    dir.Write("in.json", with([](json& j) {
        j["view"]["mode"] = 7;
        j["memos"][0]["person"] = 0;
    }));
    const CommandResult r = Load({dir.Host("in.json"), "-o", dir.Host("NEW.MRV")});
    EXPECT_EQ(r.Err, dir.Host("in.json") + ": view.mode: 7 is out of range: 0 (Tree Mode), 1 (Memo Mode) or 2 (Match-Up Mode)\n" +
                         dir.Host("in.json") + ": memos[0].person: 0 is out of range: persons 1 to 47\n");
}

TEST(LoadCommand, NeverReplacesAFileWithoutForce) {
    TempDir dir;
    dir.Write("F.MRV", SmallFamily().bytes);
    dir.Write("F.json", Dump(dir.Host("F.MRV")).Out);
    dir.Write("NEW.MRV", "theirs");
    CommandResult r = Load({dir.Host("F.json"), "-o", dir.Host("NEW.MRV")});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, dir.Host("NEW.MRV") + ": exists (--force replaces it)\n");
    EXPECT_EQ(dir.Read("NEW.MRV"), "theirs");
    r = Load({dir.Host("F.json"), "-o", dir.Host("NEW.MRV"), "--force"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(dir.Read("NEW.MRV"), SavedByTheProgram(SmallFamily().bytes));
    // Nor the JSON it reads.
    r = Load({dir.Host("F.json"), "-o", dir.Host("F.json"), "--force"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, dir.Host("F.json") + ": is the file the command reads, never written over\n");
    // Without -o, the command line is wrong.
    EXPECT_EQ(Load({dir.Host("F.json")}).Status, 2);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"F.MRV", "F.json", "NEW.MRV"}));
}

TEST(LoadCommand, ReadsStandardInput) {
    TempDir dir;
    dir.Write("F.MRV", SmallFamily().bytes);
    std::istringstream in(Dump(dir.Host("F.MRV")).Out);
    std::streambuf* was = std::cin.rdbuf(in.rdbuf());
    const CommandResult r = Load({"-", "-o", dir.Host("NEW.MRV")});
    std::cin.rdbuf(was);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(dir.Read("NEW.MRV"), SavedByTheProgram(SmallFamily().bytes));
}

TEST(DumpCommand, FilesThatAreNoFamily) {
    TempDir dir;
    dir.Write("NOTES.MRV", "notes");
    EXPECT_EQ(Dump(dir.Host("NOTES.MRV")).Err, dir.Host("NOTES.MRV") + ": not a family file that the program can use\n");
    const CommandResult r = Dump(dir.Host("NONE.MRV"));
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, dir.Host("NONE.MRV") + ": no such file\n");
    EXPECT_EQ(r.Out, "");
    const CommandResult l = Load({dir.Host("none.json"), "-o", dir.Host("NEW.MRV")});
    EXPECT_EQ(l.Status, 1);
    EXPECT_EQ(l.Err, dir.Host("none.json") + ": cannot be read: No such file or directory\n");
    std::filesystem::create_directory(dir.Host("folder.json"));
    EXPECT_EQ(Load({dir.Host("folder.json"), "-o", dir.Host("NEW.MRV")}).Err, dir.Host("folder.json") + ": cannot be read: Is a directory\n");
    dir.Write("empty.json", "");
    EXPECT_EQ(Load({dir.Host("empty.json"), "-o", dir.Host("NEW.MRV")}).Err,
              dir.Host("empty.json") + ": not JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal\n");
    EXPECT_FALSE(dir.Has("NEW.MRV"));
}
