#pragma once

struct Program;

// In the open and new-file dialogs, once the typed name has been accepted and the folder taken
// (TakeFolder), before anything is written or emptied: each recovery found in the folder is
// offered. Y recovers it (the family it names, under that name; or, where that family file has
// changed since, as a family file of its own under a new free name, which the question tells).
// Any other key asks whether to discard it for good: Y removes it; any other key keeps it for a
// later start, made whole by itself first, since the work file is about to be emptied.
enum class RecoveryOutcome {
    None,       // nothing recovered: the dialog goes on with the typed name
    Recovered,  // the record and the files are the recovered family's, kept from now on
    Blocked,    // a recovery could not be made safe (its notice shown): nothing may be emptied
};
RecoveryOutcome OfferRecovery(Program& p);
// Whether the folder of WorkFileName has a recovery to offer (asks neither the trap nor the
// fault hook).
bool RecoveryInFolder(Program& p);
