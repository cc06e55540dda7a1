// Every fault at every host operation of each flow, driven through the program's keys.
//
// After each run: the user was told (a notice other than "[done]", or the disk prompt), unless
// the run ended as one without the fault; the family file is as before the flow or as the flow
// without the fault leaves it; nothing else is left in the folder (but a save's temporary
// files, whole, where the folder was made read-only under the save); a later session finds the
// family as before the flow or as after it (the family still open is saved once the fault is
// gone, and must come back as the program held it); a flow that did not happen goes through
// when tried again. A drive that is not ready and is then retried ends exactly as without it.
#include <gtest/gtest.h>

#include "fault_flows.h"

namespace {

std::string Names(const Folder& folder) {
    std::string out;
    for (const auto& [name, bytes] : folder) out += name + "(" + std::to_string(bytes.size()) + ") ";
    return out;
}

// A file of a folder, or kMissing.
std::string FileOf(const Folder& folder, const std::string& name) {
    const auto it = folder.find(name);
    return it == folder.end() ? kMissing : it->second;
}

// The temporary files of a save: the new family file, and second names of the previous family
// file and of the old backup while the names turn. A save removes them, unless the folder is
// made read-only under it; then the next save replaces them.
const char* const kSaveTemporaries[] = {"JONES.$$$", "JONES.$B$", "JONES.$O$"};

// The folders alike but for the work file, the backup and a save's temporaries.
bool SameFiles(Folder a, Folder b) {
    for (Folder* f : {&a, &b}) {
        f->erase(kWorkName), f->erase("JONES.BAK");
        for (const char* name : kSaveTemporaries) f->erase(name);
    }
    return a == b;
}

// The files a run may leave: each as before the flow or as after it; the work file in any state
// (the later session checks its memos); a save's temporary only as a whole family file of before
// or after the flow, or the backup of before; an export file with the part written before a
// failure that the user was told of.
void ExpectOnlyKnownFiles(const Outcome& got, const FlowReference& ref, const std::string& at) {
    for (const auto& [name, bytes] : got.folder) {
        if (name == kWorkName) continue;
        if (std::find(std::begin(kSaveTemporaries), std::end(kSaveTemporaries), name) != std::end(kSaveTemporaries) &&
            (bytes == FileOf(ref.after.folder, "JONES.MRV") || bytes == FileOf(ref.before.folder, "JONES.MRV") ||
             bytes == FileOf(ref.before.folder, "JONES.BAK")))
            continue;
        if (name == "OUT.TXT" && got.Told() && !got.SaidDone()) continue;
        const auto before = ref.before.folder.find(name), after = ref.after.folder.find(name);
        const bool known = (before != ref.before.folder.end() && before->second == bytes) ||
                           (after != ref.after.folder.end() && after->second == bytes);
        EXPECT_TRUE(known) << at << ": " << name << " is new or changed; folder " << Names(got.folder);
    }
    for (const char* name : {"JONES.MRV"}) {
        const bool had = ref.before.folder.contains(name) || ref.after.folder.contains(name);
        if (had) {
            EXPECT_TRUE(got.folder.contains(name)) << at << ": " << name << " is gone";
        }
    }
}

void CheckEveryFault(const Flow& flow) {
    const FlowReference ref = RunWithoutFaults(flow);
    ASSERT_LE(ref.FirstOp(), ref.LastOp()) << flow.name << " does no host operation";
    std::string log;
    for (int k = ref.FirstOp(); k <= ref.LastOp(); ++k)
        log += " " + std::to_string(k) + ":" + OpName(ref.after.ops[k - 1].op) + " " +
               std::filesystem::path(ref.after.ops[k - 1].path).filename().string();
    ::testing::Test::RecordProperty("operations", log);
    std::printf("[ flow     ] %s: %d operations:%s\n", flow.name, ref.LastOp() - ref.FirstOp() + 1, log.c_str());

    for (const Fault& fault : Faults()) {
        for (int k = ref.FirstOp(); k <= ref.LastOp(); ++k) {
            if (!fault.Applies(ref.after.ops[k - 1].op)) continue;
            const std::string at = std::string(flow.name) + ", " + fault.name + " (" + std::to_string(fault.ErrorAt(k)) +
                                   ") at operation " + std::to_string(k) + " (" + OpName(ref.after.ops[k - 1].op) + ")";
            TempDir dir;
            const Outcome got = RunFlow(dir, flow, Join({flow.prefix, flow.action}), &fault, k);
            if (fault.Retried()) {
                EXPECT_EQ(got.prompts, 1) << at;
                EXPECT_EQ(got.folder, ref.after.folder) << at << ": " << Names(got.folder);
                EXPECT_EQ(got.printed, ref.after.printed) << at;
                EXPECT_EQ(got.screen, ref.after.screen) << at;
                EXPECT_EQ(got.notices, ref.after.notices) << at;
                EXPECT_EQ(FirstDifference(got.contents, ref.after.contents), "") << at;
                continue;
            }
            const bool asWithout = got.contents == ref.after.contents && got.printed == ref.after.printed &&
                                   SameFiles(got.folder, ref.after.folder);
            if (!asWithout) {
                EXPECT_TRUE(got.Told()) << at << ": the user was not told";
            }
            if (got.SaidDone()) {
                EXPECT_TRUE(asWithout) << at << ": \"[done]\" for a flow that did not go through";
            }
            EXPECT_TRUE(got.contents == ref.before.contents || got.contents == ref.after.contents)
                << at << ": the family is neither as before nor as after the flow:\n"
                << FirstDifference(got.contents, ref.after.contents);
            ExpectOnlyKnownFiles(got, ref, at);
            const bool saves = FileOf(ref.before.folder, "JONES.MRV") != FileOf(ref.after.folder, "JONES.MRV");
            if (saves && got.familyOpen && !got.SaidDone()) {
                // The save did not go through: the work file is as it was. (The family file is
                // as it was too, or the new one whole where the names could not be turned back.)
                EXPECT_TRUE(FileOf(got.folder, kWorkName) == FileOf(ref.before.folder, kWorkName))
                    << at << ": the work file of a save that did not go through";
            }
            if (!got.familyOpen && got.contents != ref.after.contents) {
                // Tried again in a new session without the fault, the flow goes through.
                const Outcome again = RunFlow(dir, flow, Join({flow.prefix, flow.action}));
                EXPECT_EQ(FirstDifference(again.contents, ref.after.contents), "") << at << ": tried again";
                EXPECT_FALSE(again.Told()) << at << ": tried again, " << (again.notices.empty() ? "" : again.notices[0]);
            }
        }
    }
}

}  // namespace

TEST(FaultFlows, NewFamily) { CheckEveryFault(kNewFamily); }
TEST(FaultFlows, OpenFamily) { CheckEveryFault(kOpenFamily); }
TEST(FaultFlows, SaveAndExit) { CheckEveryFault(kSaveAndExit); }
TEST(FaultFlows, SaveAndResume) { CheckEveryFault(kSaveAndResume); }
TEST(FaultFlows, QuitWithoutSaving) { CheckEveryFault(kQuitWithoutSaving); }
TEST(FaultFlows, WriteAMemo) { CheckEveryFault(kWriteMemo); }
TEST(FaultFlows, ExportToATextFile) { CheckEveryFault(kExportToFile); }
TEST(FaultFlows, ExportToThePrinter) { CheckEveryFault(kExportToPrinter); }
