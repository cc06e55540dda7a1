#include "cli/FamilyJsonSchema.h"

#include "shell/ViewStateCells.h"

namespace family_json {

bool IsViewCell(int row, int column) {
    // The cells that StoreViewState writes, found once by storing a view of ones into an empty grid.
    static const FamilyRecord::MatchUpGrid stored = [] {
        ViewState ones;
        for (const ViewField& f : ViewFields) ones.*f.Field = 1;
        FamilyRecord::MatchUpGrid grid;
        grid.Fill(0);
        StoreViewState(ones, grid);
        return grid;
    }();
    return stored(row, column) != 0;
}

}  // namespace family_json
