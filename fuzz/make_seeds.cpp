// Writes seed family files for the family file fuzzer into a folder, each made as the new-file
// dialog makes a family and saved as F10 saves it: one with a birth date and a sex, one with
// neither.
//
//   mrvn_fuzz_seeds FOLDER      (FOLDER must exist; NEW1.MRV, NEW2.MRV, ... are replaced)

#include <cstdio>
#include <filesystem>
#include <string>

#include "FolderProgram.h"
#include "shell/ViewStateCells.h"
#include "storage/CreateNewFamily.h"
#include "storage/SaveFamilyFile.h"

namespace {

struct Seed {
    const char* name;
    const char* subject;
    const char* sex;
    const char* birthDate;
};

void WriteSeed(const std::string& folder, const Seed& seed) {
    const std::string& scratch = ScratchFolder();
    {
        FolderProgram f(scratch, "SEED");
        CreateNewFamily(f.p, seed.subject, seed.sex, seed.birthDate);
        if (f.p.LastError != 0) Fail("creating the family");
        LoadViewState(f.p);
        SaveFamilyFile(f.p);
        if (f.p.LastError != 0) Fail("saving the family");
    }
    WriteHostFile(folder + "/" + seed.name, ReadHostFile(scratch + "/SEED.MRV"));
    EmptyFolder(scratch);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: mrvn_fuzz_seeds FOLDER\n");
        return 2;
    }
    const Seed seeds[] = {
        {"NEW1.MRV", "Ann Jones", "Female", "3 March 1961"},
        {"NEW2.MRV", "", "", ""},
    };
    for (const Seed& seed : seeds) WriteSeed(argv[1], seed);
    return 0;
}
