#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Parses JSON text (nlohmann-json) into `out`. False, with `problem` saying what and where, for
// text that is not JSON (or not UTF-8), and for an object that has one key twice, which a
// parser would otherwise settle quietly by keeping one of the two values.
bool ParseJsonStrictly(std::string_view text, nlohmann::json& out, std::string& problem);
