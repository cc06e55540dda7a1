// mrvn genogram FILE.MRV [--category C] [-o OUT.svg] [--force]: the family as a genogram in SVG
// (GenogramSvg.h), the persons marked in category C shaded, on standard output or into a new
// file.
#pragma once

namespace CLI {
class App;
}
struct CommandRun;

void AddGenogramCommand(CLI::App& app, CommandRun& run);
