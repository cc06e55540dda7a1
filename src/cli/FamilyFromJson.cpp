/*
 * Turns a family given as JSON into the bytes of a family file, or into a list of problems that
 * each name the place at fault. FamilyFromJson sends the parts to the Check functions, which share
 * one Checker that collects the problems and one Family that takes the values. A problem seldom
 * stops the checking, so one run can tell several. The view is read before the topics and memos,
 * since its last topic sets their range. FileBytes runs only while the problem list is empty, and
 * the file reader's own check then decides whether the caller gets the result.
 */
#include "cli/FamilyFromJson.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "cli/FamilyJsonSchema.h"
#include "cli/JsonText.h"
#include "shell/ViewStateCells.h"
#include "storage/FamilyFileLayout.h"
#include "storage/RecordSections.h"
#include "storage/ReadFamilyFile.h"

namespace {

using Json = nlohmann::json;

// The index counts from 0, so the fourth memo is memos[3].
std::string Item(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// The path to a key: "view" and "mode" give view.mode. At the top level `where` is empty and the
// key stands alone, without a dot.
std::string Field(const std::string& where, std::string_view key) { return where.empty() ? std::string(key) : where + "." + std::string(key); }

// Adds to the caller's list through a reference and never empties it. Clean looks at that whole
// list, so it has to come in empty: a line already there would make CheckHead turn down a good
// family.
class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : problems_(problems) {}

    void Problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }
    bool Clean() const { return problems_.empty(); }

    // An object whose keys are the required ones, and perhaps some of the optional ones.
    bool Object(const Json& j, const std::string& where, std::initializer_list<std::string_view> required,
                std::initializer_list<std::string_view> optional = {}) {
        // The explicit vectors pick the overload below, which CheckView calls directly because it
        // builds its key list from ViewFields at run time.
        return Object(j, where, std::vector<std::string_view>(required), std::vector<std::string_view>(optional));
    }
    // Goes on after a fault, so each unknown and each missing key gets its own line. Callers index
    // a const Json with [], which needs the key to exist: they may do so for required keys only
    // once this has returned true, and for optional ones only after contains.
    bool Object(const Json& j, const std::string& where, const std::vector<std::string_view>& required,
                const std::vector<std::string_view>& optional) {
        if (!j.is_object()) {
            Problem(where.empty() ? "the file" : where, "an object {...} is wanted");
            return false;
        }
        bool good = true;
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (std::string_view k : required) known = known || k == key;
            for (std::string_view k : optional) known = known || k == key;
            if (!known) {
                Problem(Field(where, key), "an unknown key");
                good = false;
            }
        }
        for (std::string_view k : required)
            if (!j.contains(k)) {
                Problem(Field(where, k), "missing");
                good = false;
            }
        return good;
    }

    // Returns the list itself, or null once the problem is noted, so a caller can test it and loop
    // over it in one step.
    const Json* List(const Json& j, const std::string& where) {
        if (j.is_array()) return &j;
        Problem(where, "a list [...] is wanted");
        return nullptr;
    }

    // A whole number from lo to hi (`range` says which in words).
    std::optional<int> Number(const Json& j, const std::string& where, std::int64_t lo, std::int64_t hi, const std::string& range) {
        // Stays empty for an unsigned number above the 64-bit signed maximum, which is then told
        // as out of range instead of wrapping round to a negative one.
        std::optional<std::int64_t> v;
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) v = static_cast<std::int64_t>(u);
        } else if (j.is_number_integer()) {
            v = j.get<std::int64_t>();
        }
        // In this library the test holds for signed and unsigned numbers alike. A number written
        // with a fraction, such as 48.0, is a float there and is refused even though its value is
        // whole.
        if (!j.is_number_integer()) {
            Problem(where, "a whole number is wanted, " + range);
            return std::nullopt;
        }
        if (!v || *v < lo || *v > hi) {
            Problem(where, j.dump() + " is out of range: " + range);
            return std::nullopt;
        }
        // The ranges that the callers pass all fit in an int, so the narrowing keeps the value.
        return static_cast<int>(*v);
    }

    // A text of at most `width` characters, each with a code page 437 form.
    std::optional<std::string> Text(const Json& j, const std::string& where, std::size_t width, bool memoLine) {
        if (!j.is_string()) {
            Problem(where, "a text \"...\" is wanted");
            return std::nullopt;
        }
        std::string bytes, problem;
        if (!TextFromJson(j.get_ref<const std::string&>(), memoLine, bytes, problem)) {
            Problem(where, problem);
            return std::nullopt;
        }
        // Measured after the conversion, where a character is one byte of code page 437: an é, two
        // bytes in UTF-8, counts as one.
        if (bytes.size() > width) {
            Problem(where, std::to_string(bytes.size()) + " characters; an entry holds at most " + std::to_string(width));
            return std::nullopt;
        }
        return bytes;
    }

    // A slot that has not been given yet in the same list.
    bool Once(std::map<int, std::string>& seen, int slot, const std::string& where, const std::string& what) {
        // emplace leaves an existing entry as it is, so a third mention of a slot still points
        // back to the first.
        const auto [at, fresh] = seen.emplace(slot, where);
        if (!fresh) Problem(where, what + " is given twice (also at " + at->second + ")");
        return fresh;
    }

private:
    std::vector<std::string>& problems_;
};

constexpr std::int64_t kInt16Lo = std::numeric_limits<std::int16_t>::min(), kInt16Hi = std::numeric_limits<std::int16_t>::max();
const std::string kPersons = "persons 1 to 47", kCategories = "categories 48 to 60";

// What the family is, gathered while it is checked.
struct Family {
    // Takes only values that passed their checks, so it may have gaps while there are problems and
    // is not fit for FileBytes then.
    FamilyRecord Record;
    ViewState View;
    int LastTopic = LastTopicSlot;  // for the ranges, until view.last_topic is known
    std::map<std::pair<int, int>, std::string> Memos;  // by person and topic: the bytes before the 127
};

std::string Topics(int last) { return "topics 61 to " + std::to_string(last) + " (view.last_topic)"; }

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The view state, with the ranges the program's reader takes (UsableSections).
void CheckView(Checker& c, const Json& j, Family& f) {
    // The names come from ViewFields, so a field added to that table is at once required and read
    // here; a range narrower than 16 bits needs its own test further down.
    std::vector<std::string_view> names;
    for (const auto& field : family_json::ViewFields) names.push_back(field.Name);
    if (!c.Object(j, "view", names, {})) return;
    bool good = true;
    for (const auto& field : family_json::ViewFields) {
        const auto v = c.Number(j[field.Name], std::string("view.") + field.Name, kInt16Lo, kInt16Hi, "from -32768 to 32767");
        if (v) f.View.*field.Field = static_cast<std::int16_t>(*v);
        good = good && v;
    }
    // Some ranges below depend on another field (pointer on mode, topic_scroll on last_topic), so
    // they are tested only when every field is a number that fits.
    if (!good) return;
    const ViewState& v = f.View;
    const auto out = [&](const char* name, int value, const std::string& range) {
        c.Problem(std::string("view.") + name, std::to_string(value) + " is out of range: " + range);
    };
    // A last topic out of range leaves f.LastTopic at the last slot, so topics and memos are then
    // checked against the widest range and draw no false problems from this one.
    if (Within(v.LastTopic, FirstTopic, LastTopicSlot)) f.LastTopic = v.LastTopic;
    else out("last_topic", v.LastTopic, "61 to 310");
    if (!Within(v.Mode, 0, 2)) out("mode", v.Mode, "0 (Tree Mode), 1 (Memo Mode) or 2 (Match-Up Mode)");
    // What the pointer may hold besides a person depends on the mode: -5 passes only in mode 0, 65
    // only in mode 1, 50 only in mode 2. A mode out of range lands in the last case, but the next
    // test then leaves the pointer alone.
    const bool otherSide = v.Mode == 0 ? Within(v.Pointer, -47, -1) : v.Mode == 1 ? Within(v.Pointer, 61, 69) : Within(v.Pointer, 48, 60);
    if (Within(v.Mode, 0, 2) && !Within(v.Pointer, 1, 47) && !otherSide)
        out("pointer", v.Pointer,
            std::string("a person 1 to 47, or ") +
                (v.Mode == 0 ? "a description -47 to -1 in Tree Mode" : v.Mode == 1 ? "a topic row 61 to 69 in Memo Mode" : "a category 48 to 60 in Match-Up Mode"));
    if (!Within(v.MatchUpIndex, 1, 60)) out("match_up_index", v.MatchUpIndex, "1 to 60");
    if (!Within(v.MemoIndex, 1, 47) && !Within(v.MemoIndex, 61, 310)) out("memo_index", v.MemoIndex, "a person 1 to 47 or a topic 61 to 310");
    if (!Within(v.RememberedPerson, 1, 47)) out("remembered_person", v.RememberedPerson, "1 to 47");
    if (!Within(v.RememberedCategory, 48, 60)) out("remembered_category", v.RememberedCategory, "48 to 60");
    if (!Within(v.RememberedTopicRow, 61, 69)) out("remembered_topic_row", v.RememberedTopicRow, "61 to 69");
    if (!Within(v.LastCategory, 48, 60)) out("last_category", v.LastCategory, "48 to 60");
    // With last_topic 70 there are 10 topics, and topic_scroll may run from -10 to 19.
    const int topics = f.LastTopic - 60;
    if (!Within(v.TopicScroll, -topics, 2 * topics - 1))
        out("topic_scroll", v.TopicScroll, std::to_string(-topics) + " to " + std::to_string(2 * topics - 1) + " for this last topic");
}

void CheckMarks(Checker& c, const Json& person, const std::string& where, int slot, Family& f) {
    // One map serves both lists, so a category that stands in marks and again in other_marks is
    // told as given twice.
    std::map<int, std::string> seen;
    if (person.contains("marks"))
        if (const Json* marks = c.List(person["marks"], where + ".marks"))
            for (std::size_t i = 0; i < marks->size(); ++i) {
                const std::string at = Item(where + ".marks", i);
                if (const auto j = c.Number((*marks)[i], at, FirstCategory, LastCategorySlot, kCategories))
                    if (c.Once(seen, *j, at, "category " + std::to_string(*j))) f.Record.MatchGrid(slot, *j) = -1;
            }
    if (person.contains("other_marks"))
        if (const Json* other = c.List(person["other_marks"], where + ".other_marks"))
            for (std::size_t i = 0; i < other->size(); ++i) {
                const std::string at = Item(where + ".other_marks", i);
                const Json& m = (*other)[i];
                if (!c.Object(m, at, {"category", "value"})) continue;
                const auto j = c.Number(m["category"], at + ".category", FirstCategory, LastCategorySlot, kCategories);
                auto v = c.Number(m["value"], at + ".value", kInt16Lo, kInt16Hi, "from -32768 to 32767");
                // These two values are written in another way, by leaving the category out or by
                // listing it in marks, so each cell has just one form in the JSON. The reset keeps
                // the refused value out of the grid.
                if (v && (*v == 0 || *v == -1)) {
                    c.Problem(at + ".value", std::to_string(*v) + (*v == 0 ? " is no mark: leave it out" : " is a true mark: it goes in marks"));
                    v.reset();
                }
                if (j && v && c.Once(seen, *j, at, "category " + std::to_string(*j))) f.Record.MatchGrid(slot, *j) = static_cast<std::int16_t>(*v);
            }
}

void CheckPersons(Checker& c, const Json& list, Family& f) {
    const Json* persons = c.List(list, "persons");
    if (persons == nullptr) return;
    std::map<int, std::string> seen;
    for (std::size_t i = 0; i < persons->size(); ++i) {
        const std::string where = Item("persons", i);
        const Json& person = (*persons)[i];
        if (!c.Object(person, where, {"slot"}, {"name", "description", "marks", "other_marks"})) continue;
        const auto slot = c.Number(person["slot"], where + ".slot", FirstPerson, LastPerson, kPersons);
        // Without a usable slot there is nowhere to put the rest, so this person's texts and marks
        // go unchecked, and their problems show only once the slot is right.
        if (!slot || !c.Once(seen, *slot, where + ".slot", "person " + std::to_string(*slot))) continue;
        // A description is kept at the negative of its person's slot: slot 5 puts the name in
        // entry 5 and the description in entry -5.
        for (const auto& [key, k] : {std::pair{"name", *slot}, std::pair{"description", -*slot}})
            if (person.contains(key))
                if (const auto text = c.Text(person[key], where + "." + key, EntryWidth, false)) f.Record.EntryTable[k] = EntryText(*text);
        CheckMarks(c, person, where, *slot, f);
    }
}

// The categories' or the topics' texts, by slot.
void CheckEntries(Checker& c, const Json& list, const std::string& name, int first, int last, const std::string& range, Family& f) {
    const Json* entries = c.List(list, name);
    if (entries == nullptr) return;
    std::map<int, std::string> seen;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::string where = Item(name, i);
        const Json& entry = (*entries)[i];
        if (!c.Object(entry, where, {"slot", "text"})) continue;
        const auto slot = c.Number(entry["slot"], where + ".slot", first, last, range);
        // Checked even when the slot is bad, so both problems of one entry are told in the same
        // run.
        const auto text = c.Text(entry["text"], where + ".text", EntryWidth, false);
        // Once comes before the test of the text, so a slot counts as given even if its text was
        // refused, and a second entry for it is still told.
        if (slot && c.Once(seen, *slot, where + ".slot", "slot " + std::to_string(*slot)) && text)
            f.Record.EntryTable[*slot] = EntryText(*text);
    }
}

void CheckMemos(Checker& c, const Json& list, Family& f) {
    const Json* memos = c.List(list, "memos");
    if (memos == nullptr) return;
    std::map<std::pair<int, int>, std::string> seen;
    for (std::size_t i = 0; i < memos->size(); ++i) {
        const std::string where = Item("memos", i);
        const Json& memo = (*memos)[i];
        if (!c.Object(memo, where, {"person", "topic", "lines"})) continue;
        const auto person = c.Number(memo["person"], where + ".person", FirstPerson, LastPerson, kPersons);
        const auto topic = c.Number(memo["topic"], where + ".topic", FirstTopic, f.LastTopic, Topics(f.LastTopic));
        // Has a value only while all the lines so far are good; a memo without one is not stored.
        std::optional<std::string> bytes;
        if (const Json* lines = c.List(memo["lines"], where + ".lines")) {
            if (lines->empty()) c.Problem(where + ".lines", "a memo has at least one line (an empty memo is [\"\"])");
            bytes.emplace();
            for (std::size_t k = 0; k < lines->size(); ++k) {
                // Memo lines have no width limit here, unlike entries, so the largest possible one
                // is passed.
                const auto line = c.Text((*lines)[k], Item(where + ".lines", k), std::numeric_limits<std::size_t>::max(), true);
                // Once dropped, the bytes stay dropped, but the loop goes on so that faults in
                // later lines are told too.
                if (!line) bytes.reset();
                // A 13 goes between lines and a 127 after the last one: ["AB", "C"] becomes AB,
                // 13, C, 127, and [""] becomes the 127 alone.
                if (bytes) bytes->append(*line).append(1, k + 1 < lines->size() ? '\r' : '\x7f');
            }
            // The loop did not run, so the bytes lack the 127 that has to end a memo.
            if (lines->empty()) bytes.reset();
        }
        if (!person || !topic) continue;
        // Noted even when the lines were refused, so a repeated pair is told whatever became of
        // the first one.
        const auto [at, fresh] = seen.emplace(std::pair{*person, *topic}, where);
        if (!fresh) {
            c.Problem(where, "the memo of person " + std::to_string(*person) + " and topic " + std::to_string(*topic) + " is given twice (also at " + at->second + ")");
            continue;
        }
        if (bytes) f.Memos[{*person, *topic}] = std::move(*bytes);
    }
}

void CheckOtherCells(Checker& c, const Json& list, Family& f) {
    const Json* cells = c.List(list, "other_cells");
    if (cells == nullptr) return;
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < cells->size(); ++i) {
        const std::string where = Item("other_cells", i);
        const Json& cell = (*cells)[i];
        if (!c.Object(cell, where, {"row", "column", "value"})) continue;
        const auto row = c.Number(cell["row"], where + ".row", 0, 47, "0 to 47");
        const auto column = c.Number(cell["column"], where + ".column", 47, 60, "47 to 60");
        const auto value = c.Number(cell["value"], where + ".value", kInt16Lo, kInt16Hi, "from -32768 to 32767");
        if (!row || !column || !value) continue;
        // Other cells belong to another part of the JSON or to the signature. A view state or
        // signature value taken here would be lost anyway, because FileBytes stores those two into
        // the grid later.
        if (!family_json::IsSpareCell(*row, *column)) {
            c.Problem(where, "row " + std::to_string(*row) + ", column " + std::to_string(*column) + " holds " +
                                 (family_json::IsMarkCell(*row, *column) ? "a mark (see persons[].marks)"
                                  : family_json::IsViewCell(*row, *column) ? "the view state (see view)"
                                                                           : "the family file's signature"));
        } else if (*value == 0) {
            c.Problem(where + ".value", "0 is what the cell holds anyway: leave it out");
        } else if (!seen.insert({*row, *column}).second) {
            c.Problem(where, "row " + std::to_string(*row) + ", column " + std::to_string(*column) + " is given twice");
        } else {
            f.Record.MatchGrid(*row, *column) = static_cast<std::int16_t>(*value);
        }
    }
}

bool CheckHead(Checker& c, const Json& j) {
    if (!c.Object(j, "", {"format", "version", "view", "persons", "categories", "topics", "memos"}, {"other_cells", "closing_note"})) {
        // Without its parts, or with parts of another kind, the rest means nothing certain.
        return false;
    }
    // The comparison is between JSON values, so a format of another type, such as a number, simply
    // differs and needs no type test. The version is looked at only under the right format.
    if (j["format"] != family_json::Format) c.Problem("format", "\"" + std::string(family_json::Format) + "\" is wanted");
    else if (j["version"] != family_json::Version) c.Problem("version", std::to_string(family_json::Version) + " is the version this program reads");
    return c.Clean();
}

// The family file's bytes, as a save lays them out: the memos follow the positions in person
// then topic order, each at the position the table gives it.
std::string FileBytes(Family& f, Checker& c) {
    FamilyRecord& r = f.Record;
    const int n = f.LastTopic;
    // The view state and the signature share the grid with the marks, so both have to be in it
    // before GridSection turns it into bytes.
    StoreViewState(f.View, r.MatchGrid);
    r.MatchGrid(47, 47) = FileSignature;
    std::string memos;
    // One more than the offset of the first memo byte, so positions count from 1, and 0 is left to
    // mean no memo, as FamilyToJson reads it. A memo of 5 bytes, its 127 included, moves the next
    // one on by 5.
    std::int64_t next = layout::MemosOffset(n) + 1;
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int t = FirstTopic; t <= n; ++t) {
            const auto memo = f.Memos.find({person, t});
            if (memo == f.Memos.end()) continue;
            // Tests where the memo starts, since that is the number the 32-bit table has to hold.
            // The caller stops because of the problem added here, not because of the empty return
            // value.
            if (next > std::numeric_limits<std::int32_t>::max()) {
                c.Problem("memos", "the family file would grow past the 2 GB that its memo positions can reach");
                return {};
            }
            r.MemoPositionTable(person, t) = static_cast<std::int32_t>(next);
            memos += memo->second;
            next += static_cast<std::int64_t>(memo->second.size());
        }
    // Put together after the loop, because PositionSection needs the positions that the loop has
    // filled in.
    std::string file = GridSection(r.MatchGrid) + EntrySection(r, n) + PositionSection(r, n);
    file += memos;
    return file;
}

}  // namespace

bool FamilyFromJson(const Json& json, std::string& file, std::vector<std::string>& problems) {
    file.clear();
    Checker c(problems);
    if (!CheckHead(c, json)) return false;
    auto f = std::make_unique<Family>();
    CheckView(c, json["view"], *f);
    CheckPersons(c, json["persons"], *f);
    CheckEntries(c, json["categories"], "categories", FirstCategory, LastCategorySlot, kCategories, *f);
    CheckEntries(c, json["topics"], "topics", FirstTopic, f->LastTopic, Topics(f->LastTopic), *f);
    CheckMemos(c, json["memos"], *f);
    if (json.contains("other_cells")) CheckOtherCells(c, json["other_cells"], *f);
    if (json.contains("closing_note"))
        if (const auto text = c.Text(json["closing_note"], "closing_note", EntryWidth, false)) f->Record.EntryTable[0] = EntryText(*text);
    if (!c.Clean()) return false;

    std::string bytes = FileBytes(*f, c);
    if (!c.Clean()) return false;
    // The reader's own judge has the last word: a file it would refuse is never written.
    if (!UsableFamilyFile(bytes, static_cast<std::int64_t>(bytes.size()))) {
        c.Problem("the file", "the family file made of it would not be one that the program can use");
        return false;
    }
    // The caller's string is set only here, so each return of false leaves it as the clear at the
    // top made it.
    file = std::move(bytes);
    return true;
}
