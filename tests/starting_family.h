// A family for the random runs to start from, with marks and with memos in the work file: a
// small one, or one short of every limit.
#pragma once

#include <random>
#include <string>

#include "shell/ViewStateCells.h"
#include "storage/AppendMemo.h"
#include "workspace_family.h"

// The family the run starts from, with marks and with memos in the work file, saved as a new
// family would be: a few persons in most groups, five categories and twelve topics; or, for a
// full one, every slot named, twelve categories and 249 topics, one short of each limit.
inline void StartingFamily(Program& p, unsigned seed, bool full) {
    std::mt19937 rng(seed);
    if (full) {
        for (int k = 1; k <= 47; ++k) StoreEntry(p, k, PersonName(k));
    } else {
        for (int k : {1, 2, 3, 4, 10, 11, 19, 28, 29, 33, 38, 43, 44}) StoreEntry(p, k, PersonName(k));
    }
    const int lastCategory = full ? 59 : 52, lastTopic = full ? 309 : 72;
    for (int k = 1; k <= 47; ++k) StoreEntry(p, -k, "About " + std::to_string(k));
    for (int k = 48; k <= lastCategory; ++k) StoreEntry(p, k, CategoryName(k));
    for (int t = 61; t <= lastTopic; ++t) StoreEntry(p, t, TopicName(t));
    p.View = ViewState{1, 48, 61, 1, 48, 61, static_cast<std::int16_t>(lastCategory),
                       static_cast<std::int16_t>(lastTopic), 0, 0};
    for (int k = 1; k <= 47; ++k) {
        if (!InUse(p, k)) continue;
        for (int c = 48; c <= lastCategory; ++c)
            if (rng() % 3 == 0) p.Family.MatchGrid(k, c) = -1;
        for (int t = 61; t <= 72; ++t) {
            if (rng() % 4 != 0) continue;
            for (int line = 0; line <= 17; ++line) p.Family.MemoLines[line].clear();
            p.Family.MemoLines[1] = "memo of " + PersonName(k) + " on " + TopicName(t);
            p.Family.MemoLines[2] = "second line " + std::to_string(rng() % 1000);
            p.MemoPerson = static_cast<std::int16_t>(k);
            p.MemoTopic = static_cast<std::int16_t>(t);
            AppendMemo(p);
        }
    }
    StoreViewState(p);
    p.Family.MatchGrid(47, 47) = FileSignature;
}

