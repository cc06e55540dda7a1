#pragma once

#include <string>
#include <string_view>

struct Program;

// The bare name (without its directory part) checked and completed with ".MRV" (kind 1) or
// ".TXT" (any other kind); empty when it is not acceptable. It changes nothing.
std::string CompleteFileName(std::string_view name, int kind);
// The same; for kind 1 it also sets FamilyFileName, WorkFileName and BackupFileName from
// PathPrefix.
std::string MakeFileName(Program& p, std::string_view name, int kind);
