#include "cli/LinkFamilyGroups.h"

FamilyLinks LinkFamilyGroups(const FamilyRecord& f) {
    FamilyLinks links;
    for (int k = FirstPerson; k <= LastPerson; ++k) links.Named[static_cast<std::size_t>(k)] = InUse(f, k);

    // A group is occupied when it has a person, or when a group of its parents is occupied; the
    // grandparents' groups first, so that each parent's group sees its parents' verdict.
    bool occupied[7] = {};
    for (int g = 6; g >= 0; --g) {
        for (int k = GroupHeads[g]; k <= GroupLastSlots[g]; ++k) occupied[g] = occupied[g] || links.Named[static_cast<std::size_t>(k)];
        for (const int parent : GroupParents[g])
            if (parent != 0) occupied[g] = occupied[g] || occupied[GroupOf(parent)];
        const int head = GroupHeads[g];
        links.StandIn[static_cast<std::size_t>(head)] = occupied[g] && !links.Named[static_cast<std::size_t>(head)];
    }

    for (int g = 0; g <= 6; ++g) {
        FamilyOfGroup family;
        family.Group = g;
        const auto parent = [&](int k) { return k != 0 && links.There(k) ? k : 0; };
        family.FirstParent = parent(GroupParents[g][0]);
        family.SecondParent = parent(GroupParents[g][1]);
        for (int k = GroupHeads[g]; k <= GroupLastSlots[g]; ++k)
            if (links.There(k)) family.Children.push_back(k);
        const bool parents = family.FirstParent != 0 || family.SecondParent != 0;
        if (parents || family.Children.size() >= 2) links.Families.push_back(std::move(family));
    }
    return links;
}
