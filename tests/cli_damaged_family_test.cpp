// mrvn gedcom and mrvn genogram on damaged family files: the sample family with bytes changed
// at random (a fixed seed) and cut short. Each run either writes a whole, sound output or ends
// with status 1 and one line that names the file; it never crashes (the sanitizer build runs
// this too).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "cli/GedcomCommand.h"
#include "cli/GenogramCommand.h"
#include "cli_command.h"
#include "cli_family.h"
#include "gedcom_lines.h"

namespace {

void ExpectOutputOrOneMessage(const CommandResult& r, const std::string& command, const std::string& path) {
    if (r.Status == 1) {
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.rfind("mrvn " + command + ": " + path + ": ", 0), 0u) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        return;
    }
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
}

}  // namespace

TEST(CommandsOnDamagedFamilies, WriteSoundOutputOrNameTheFile) {
    FamilyFolder folder;
    folder.Sample();
    const std::string sample = folder.dir.Read("SAMPLE.MRV");
    const std::string path = folder.dir.Host("DAMAGED.MRV");
    std::mt19937 random(20270102);
    int written = 0;
    for (int round = 0; round < 150; ++round) {
        std::string bytes = sample;
        // A few bytes changed, mostly in the first three sections, where a change means most;
        // now and then the file cut short.
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i) {
            const std::size_t limit = random() % 4 == 0 ? bytes.size() : std::min<std::size_t>(bytes.size(), 5000);
            bytes[random() % limit] = static_cast<char>(random() % 256);
        }
        if (round % 10 == 9) bytes.resize(random() % bytes.size());
        folder.dir.Write("DAMAGED.MRV", bytes);
        SCOPED_TRACE("round " + std::to_string(round));

        const CommandResult gedcom = RunCommand(AddGedcomCommand, {"gedcom", path});
        ExpectOutputOrOneMessage(gedcom, "gedcom", path);
        if (gedcom.Status == 0) {
            ++written;
            const GedcomFile g = ParseGedcom(gedcom.Out);
            ASSERT_FALSE(g.Records.empty());
            EXPECT_EQ(g.Records.front().Head, "0 HEAD");
            EXPECT_EQ(g.Records.back().Head, "0 TRLR");
            ExpectLinkedBothWaysToTheSubject(g);
        }
        const CommandResult genogram = RunCommand(AddGenogramCommand, {"genogram", path, "--category", "48"});
        if (genogram.Status == 1 && gedcom.Status == 0) {
            // Only the category can be missing from a family that the reader took.
            EXPECT_NE(genogram.Err.find("no category '48'"), std::string::npos) << genogram.Err;
        }
        ExpectOutputOrOneMessage(genogram, "genogram", path);
        if (genogram.Status == 0) {
            EXPECT_EQ(genogram.Out.rfind("<?xml", 0), 0u);
            EXPECT_TRUE(genogram.Out.ends_with("</svg>\n"));
            for (const char c : genogram.Out) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << "a control code in the SVG";
        }
        EXPECT_EQ(folder.dir.Read("DAMAGED.MRV"), bytes);
    }
    // The damage leaves most families readable, so that the outputs above were judged at all.
    EXPECT_GT(written, 50);
}
