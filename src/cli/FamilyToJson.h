#pragma once

#include <nlohmann/json.hpp>

struct FamilyForCommand;

// The whole family read for a command as JSON (the schema of FamilyJsonSchema.h): the view
// state, the persons with their descriptions and marks, the categories, the topics, every memo
// as its lines exactly as the file holds them, the cells of the grid that only a damaged file
// fills, and entry 0. A memo that cannot be read leaves f.P.LastError set.
nlohmann::ordered_json FamilyToJson(FamilyForCommand& f);
