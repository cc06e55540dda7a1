/*
 * Parses with nlohmann's parser while a callback follows its events, because the finished value no
 * longer shows that a key came twice. The callback keeps a stack of frames, one for each open
 * object or array, from which PathOf spells out where a duplicate stands. Parsing goes on after a
 * duplicate, so a syntax error further on is reported instead of it.
 */
#include "cli/ParseJsonStrictly.h"

#include <set>
#include <vector>

namespace {

// Where the parser is: for each open object the key being read and the keys seen, for each
// open array the index of the element being read.
struct Frame {
    bool Array = false;
    std::size_t Index = 0;
    std::string Key;
    std::set<std::string> Keys;
};

// An object frame at the key "people" and an array frame at index 3 give "people[3]"; an object
// frame at "name" after them adds ".name".
std::string PathOf(const std::vector<Frame>& frames, std::size_t upTo) {
    std::string path;
    for (std::size_t i = 0; i < upTo; ++i) {
        if (frames[i].Array) path += "[" + std::to_string(frames[i].Index) + "]";
        else path += (path.empty() ? "" : ".") + frames[i].Key;
    }
    return path;
}

}  // namespace

bool ParseJsonStrictly(std::string_view text, nlohmann::json& out, std::string& problem) {
    using nlohmann::json;
    std::vector<Frame> frames;
    std::string duplicate;
    // Moves an array on to its next index once an element is complete. A value that belongs to an
    // object, or the outermost value, has nothing to count.
    const auto elementDone = [&] {
        if (!frames.empty() && frames.back().Array) ++frames.back().Index;
    };
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: frames.push_back({}); break;
            case json::parse_event_t::array_start:
                frames.emplace_back();
                frames.back().Array = true;
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed container's own frame must go first, so that elementDone looks at the
                // container around it.
                frames.pop_back();
                elementDone();
                break;
            case json::parse_event_t::key: {
                Frame& f = frames.back();
                f.Key = parsed.get<std::string>();
                // Only the first duplicate is kept. The path stops before the top frame because
                // the message names that frame's key itself, as in: people[3]: the key "name" is
                // given twice.
                if (!f.Keys.insert(f.Key).second && duplicate.empty()) {
                    const std::string where = PathOf(frames, frames.size() - 1);
                    duplicate = (where.empty() ? "" : where + ": ") + "the key \"" + f.Key + "\" is given twice";
                }
                break;
            }
            case json::parse_event_t::value: elementDone(); break;
        }
        // True keeps the value in the result; false would make the parser discard it.
        return true;
    };
    try {
        out = json::parse(text.begin(), text.end(), watch);
    } catch (const json::parse_error& e) {
        // The library's text, without its own tag: "parse error at line L, column C: ...".
        std::string what = e.what();
        if (const std::size_t tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string::npos)
            what.erase(0, tag + 2);
        problem = "not JSON: " + what;
        return false;
    }
    // By now `out` has been assigned, so after a duplicate it holds a value although the result is
    // false.
    if (!duplicate.empty()) {
        problem = duplicate;
        return false;
    }
    return true;
}
