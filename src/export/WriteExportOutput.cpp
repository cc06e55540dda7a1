/*
 * Picks the writer for the marked menu row; a row without an output writes nothing.
 */
#include "export/WriteExportOutput.h"

#include "export/FamilyTreeChart.h"
#include "export/ListOfPeople.h"
#include "export/MatchUpsForAllCategories.h"
#include "export/MatchUpsForAllPersons.h"
#include "export/MemoExport.h"
#include "shell/Program.h"

void WriteExportOutput(Program& p) {
    switch (p.Export.ExportChoiceRow) {
        case 4: FamilyTreeChart(p); break;
        case 5: ListOfPeople(p); break;
        case 7:
        case 8:
        case 9:
        // The row is passed on as the memo code, so moving these menu rows means changing the
        // codes in MemoExport too.
        case 10: MemoExport(p, p.Export.ExportChoiceRow); break;
        case 12: MatchUpsForAllPersons(p); break;
        case 13: MatchUpsForAllCategories(p); break;
        default: break;
    }
}
