// A process of its own, as small as the program, that builds the maximal family in a new
// folder and then does one piece of work with the high-water mark of its resident set reset
// just before it (Linux: /proc/self/clear_refs):
//
//   mrvn_peak_memory save     the first save (memos from the work file), then a second
//   mrvn_peak_memory export   "Memos for All Persons" to a new text file
//
// Prints "peak_kb growth_kb": the process's peak during the work, and how far it rose over
// what was resident when the work began.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "../MaximalFamily.h"
#include "export/ExportMenu.h"

namespace {

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool save = argc == 2 && std::strcmp(argv[1], "save") == 0;
    const bool exporting = argc == 2 && std::strcmp(argv[1], "export") == 0;
    if (!save && !exporting) {
        std::fprintf(stderr, "usage: mrvn_peak_memory save|export\n");
        return 2;
    }
    bench::Folder dir;
    bench::BenchProgram<> b(dir.path);
    if (save) bench::NewMaximalFamily(b.p, dir);
    else bench::SavedMaximalFamily(b.p, dir);

    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKb("VmRSS");
    if (save) {
        bench::Save(b.p);
        bench::Open(b.p);
        bench::Save(b.p);
    } else {
        b.p.MemoPerson = 0;
        b.p.MemoTopic = 0;
        bench::QueueExportKeys(b.p, b.con);
        ExportMenu(b.p);
        if (bench::SizeOf(dir.File("ALL.TXT")) <= 0) bench::Fail("the export");
    }
    const long peak = StatusKb("VmHWM");
    std::printf("%ld %ld\n", peak, peak - before);
    return peak > 0 ? 0 : 1;
}
