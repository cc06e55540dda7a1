// The families that the seven groups of the tree make, for the pictures and files that show
// the family outside the program: the subject with brothers and sisters as the children of the
// parents, each parent with brothers and sisters as the children of that parent's parents, and
// each grandparent with brothers and sisters as children whose parents the tree does not hold.
#pragma once

#include <array>
#include <vector>

#include "shell/FamilyRecord.h"

// The parents of each group's persons, by the groups' order in GroupHeads: the first parent
// (10, 28, 38) and the second (19, 33, 43); 0 for the grandparents' groups, which have none.
inline constexpr int GroupParents[7][2] = {{10, 19}, {28, 33}, {38, 43}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

struct FamilyOfGroup {
    int Group = 0;                 // 0 to 6: whose children these are
    int FirstParent = 0;           // a person who is there, or 0
    int SecondParent = 0;
    std::vector<int> Children;     // in slot order
};

struct FamilyLinks {
    std::array<bool, LastPerson + 1> Named{};    // in use: a name was typed
    // A group head without a name whose group, or a group above it, has persons: it stands in,
    // nameless, so that nobody loses the link to the subject.
    std::array<bool, LastPerson + 1> StandIn{};
    // A family for each group whose persons have a parent there, or that has at least two
    // persons (brothers and sisters, with no parents in the tree), in the groups' order.
    std::vector<FamilyOfGroup> Families;

    bool There(int person) const { return Named[static_cast<std::size_t>(person)] || StandIn[static_cast<std::size_t>(person)]; }
};

FamilyLinks LinkFamilyGroups(const FamilyRecord& f);
