#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The family file that a JSON family (the schema of FamilyJsonSchema.h) stands for, byte for
// byte as the program's save writes that family: the grid with the view state, the entries -47
// to the last topic, the memo positions, and the memos person by person, topic by topic. Every
// field is checked first, against what the file can hold and what the program's reader takes:
// false, with one line for each problem in `problems` that names the field ("memos[3].topic:
// ..."), and `file` left empty.
bool FamilyFromJson(const nlohmann::json& json, std::string& file, std::vector<std::string>& problems);
