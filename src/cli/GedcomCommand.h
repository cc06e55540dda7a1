// mrvn gedcom FILE.MRV [-o OUT.ged] [--force]: the family as GEDCOM 5.5.1 (GedcomText.h), on
// standard output or into a new file.
#pragma once

namespace CLI {
class App;
}
struct CommandRun;

void AddGedcomCommand(CLI::App& app, CommandRun& run);
