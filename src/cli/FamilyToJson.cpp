/*
 * Builds the JSON of a family from the record in memory and fetches the memo texts from the family
 * file, which must therefore still be open as P.FamilyFile. FamilyToJson joins the parts in a
 * fixed order, which the ordered JSON type keeps. Persons that hold nothing, entries not in use
 * and spare cells of 0 are left out.
 */
#include "cli/FamilyToJson.h"

#include <string>
#include <string_view>

#include "cli/FamilyJsonSchema.h"
#include "cli/ReadFamilyForCommand.h"
#include "platform/Cp437.h"
#include "platform/Files.h"
#include "shell/Program.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Program& p, int k) { return cp437::ToUtf8(TrimRight(Entry(p, k))); }

// The bytes of the memo at `position` of the family file, without the 127 that ends it; a memo
// that its file ends before its 127 (a damaged file) ends there, as a save ends it.
std::string MemoBytesAt(Program& p, std::int64_t position) {
    // Gathers chunk after chunk, since a memo may run over the end of one, until a chunk holds the
    // 127 or comes back empty.
    std::string bytes;
    for (;;) {
        const std::string_view chunk = p.Disk.ReadView(p.FamilyFile, position);
        if (chunk.empty()) return bytes;
        const std::size_t end = chunk.find('\x7f');
        if (end != std::string_view::npos) return bytes.append(chunk.substr(0, end));
        bytes.append(chunk);
        position += static_cast<std::int64_t>(chunk.size());
    }
}

// A memo's lines: its bytes split at each 13.
Json MemoLines(std::string_view bytes) {
    // There is at least one line: no bytes give [""], and a 13 at the very end adds an empty last
    // line. AB, 13, C gives ["AB", "C"].
    Json lines = Json::array();
    for (;;) {
        const std::size_t cr = bytes.find('\r');
        lines.push_back(cp437::ToUtf8(bytes.substr(0, cr)));
        if (cr == std::string_view::npos) return lines;
        bytes.remove_prefix(cr + 1);
    }
}

Json Person(const Program& p, int k) {
    Json person = {{"slot", k}, {"name", Text(p, k)}, {"description", Text(p, -k)}};
    Json marks = Json::array(), other = Json::array();
    for (int j = FirstCategory; j <= LastCategorySlot; ++j) {
        const std::int16_t v = p.Family.MatchGrid(k, j);
        // Only -1 is a true mark. Any other value but 0 keeps its number in other_marks, so that a
        // load can put the same value back.
        if (v == -1) marks.push_back(j);
        else if (v != 0) other.push_back({{"category", j}, {"value", v}});
    }
    person["marks"] = std::move(marks);
    if (!other.empty()) person["other_marks"] = std::move(other);
    return person;
}

// A single mark, or a description without a name, is enough to keep a person in the dump.
bool PersonHoldsAnything(const Program& p, int k) {
    if (InUse(p, k) || InUse(p, -k)) return true;
    for (int j = FirstCategory; j <= LastCategorySlot; ++j)
        if (p.Family.MatchGrid(k, j) != 0) return true;
    return false;
}

Json Entries(const Program& p, int first, int last) {
    Json list = Json::array();
    for (int k = first; k <= last; ++k)
        if (InUse(p, k)) list.push_back({{"slot", k}, {"text", Text(p, k)}});
    return list;
}

}  // namespace

nlohmann::ordered_json FamilyToJson(FamilyForCommand& f) {
    Program& p = f.P;
    Json j;
    j["format"] = family_json::Format;
    j["version"] = family_json::Version;
    Json view;
    for (const family_json::ViewField& field : family_json::ViewFields) view[field.Name] = p.View.*field.Field;
    j["view"] = std::move(view);

    Json persons = Json::array();
    for (int k = FirstPerson; k <= LastPerson; ++k)
        if (PersonHoldsAnything(p, k)) persons.push_back(Person(p, k));
    j["persons"] = std::move(persons);
    j["categories"] = Entries(p, FirstCategory, LastCategorySlot);
    j["topics"] = Entries(p, FirstTopic, p.View.LastTopic);

    Json memos = Json::array();
    // A position of 0 means no memo. An empty memo does have a position, so it is listed, with the
    // one line "".
    for (int person = FirstPerson; person <= LastPerson; ++person)
        for (int t = FirstTopic; t <= p.View.LastTopic; ++t)
            if (const std::int32_t at = p.Family.MemoPositionTable(person, t); at != 0)
                memos.push_back({{"person", person}, {"topic", t}, {"lines", MemoLines(MemoBytesAt(p, at))}});
    j["memos"] = std::move(memos);

    Json cells = Json::array();
    // The signature is passed over as well as the marks and the view state; a load sets it by
    // itself.
    for (int row = 0; row <= 47; ++row)
        for (int column = 47; column <= 60; ++column)
            if (family_json::IsSpareCell(row, column) && p.Family.MatchGrid(row, column) != 0)
                cells.push_back({{"row", row}, {"column", column}, {"value", p.Family.MatchGrid(row, column)}});
    if (!cells.empty()) j["other_cells"] = std::move(cells);
    if (InUse(p, 0)) j["closing_note"] = Text(p, 0);
    return j;
}
