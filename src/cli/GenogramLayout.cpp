#include "cli/GenogramLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The rows' symbol centres, from the top: the grandparents (and their brothers and sisters),
// the parents, the subject. Room is left above the top row for the grandparents' sibship lines
// and below each row for the names.
constexpr int kRowY[3] = {100, 250, 400};
constexpr int kSibshipAbove = 25;  // how far a sibship line runs above the tops of its symbols
constexpr int kLabelsBelow = 50;   // room for two lines of a name under the bottom row

int RowOf(int person) {
    const int g = GroupOf(person);
    return g == 0 ? 2 : g <= 2 ? 1 : 0;
}

// A group's persons besides its head, as they are there, in slot order.
std::vector<int> Siblings(const FamilyLinks& links, int g) {
    std::vector<int> out;
    for (int k = GroupHeads[g] + 1; k <= GroupLastSlots[g]; ++k)
        if (links.There(k)) out.push_back(k);
    return out;
}

// Positions in cells, along the rows; a reserved place for every head, whether there or not.
using Cells = std::array<double, LastPerson + 1>;

// A head with brothers and sisters on the given side of it (-1 left, +1 right).
void PlaceGroup(const FamilyLinks& links, Cells& u, int g, double headAt, int side) {
    u[static_cast<std::size_t>(GroupHeads[g])] = headAt;
    const std::vector<int> s = Siblings(links, g);
    const auto n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        u[static_cast<std::size_t>(s[i])] = side < 0 ? headAt - n + static_cast<double>(i) : headAt + 1 + static_cast<double>(i);
}

// A couple of grandparents (groups gl and gr) centred at `centre`; the cells that its persons
// there take, or an empty range (lo > hi) when none is there.
std::pair<double, double> PlaceGrandparents(const FamilyLinks& links, Cells& u, int gl, int gr, double centre) {
    PlaceGroup(links, u, gl, centre - 0.5, -1);
    PlaceGroup(links, u, gr, centre + 0.5, +1);
    double lo = 1e9, hi = -1e9;
    for (const int g : {gl, gr})
        for (int k = GroupHeads[g]; k <= GroupLastSlots[g]; ++k)
            if (links.There(k)) lo = std::min(lo, u[static_cast<std::size_t>(k)]), hi = std::max(hi, u[static_cast<std::size_t>(k)]);
    return {lo, hi};
}

void Shift(Cells& u, std::initializer_list<int> groups, double by) {
    for (const int g : groups)
        for (int k = GroupHeads[g]; k <= GroupLastSlots[g]; ++k) u[static_cast<std::size_t>(k)] += by;
}

Cells PlaceEveryone(const FamilyLinks& links) {
    Cells u{};
    // The parents side by side, each with brothers and sisters away from the other.
    PlaceGroup(links, u, 1, 0, -1);
    PlaceGroup(links, u, 2, 1, +1);
    const auto fatherSide = static_cast<double>(Siblings(links, 1).size());
    const auto motherSide = static_cast<double>(Siblings(links, 2).size());
    // The subject's group centred under the parents.
    std::vector<int> children;
    for (int k = GroupHeads[0]; k <= GroupLastSlots[0]; ++k)
        if (links.There(k)) children.push_back(k);
    for (std::size_t i = 0; i < children.size(); ++i)
        u[static_cast<std::size_t>(children[i])] = 0.5 - (static_cast<double>(children.size()) - 1) / 2 + static_cast<double>(i);
    // Each pair of grandparents over the middle of their children, pushed apart where the two
    // sides would meet.
    const auto [l1, r1] = PlaceGrandparents(links, u, 3, 4, -fatherSide / 2);
    const auto [l2, r2] = PlaceGrandparents(links, u, 5, 6, 1 + motherSide / 2);
    const double overlap = 1.5 - (l2 - r1);
    if (l1 <= r1 && l2 <= r2 && overlap > 0) {
        Shift(u, {3, 4}, -overlap / 2);
        Shift(u, {5, 6}, overlap / 2);
    }
    return u;
}

}  // namespace

GenogramLayout LayOutGenogram(const FamilyLinks& links) {
    GenogramLayout out;
    const Cells u = PlaceEveryone(links);
    double lo = 0, hi = 0;
    bool any = false;
    for (int k = FirstPerson; k <= LastPerson; ++k) {
        if (!links.There(k)) continue;
        const double at = u[static_cast<std::size_t>(k)];
        lo = any ? std::min(lo, at) : at;
        hi = any ? std::max(hi, at) : at;
        any = true;
    }
    const auto x = [&](double cells) {
        return GenogramLayout::Margin + GenogramLayout::Cell / 2 + static_cast<int>(std::lround((cells - lo) * GenogramLayout::Cell));
    };
    const auto xOf = [&](int k) { return x(u[static_cast<std::size_t>(k)]); };
    const auto yOf = [](int k) { return kRowY[RowOf(k)]; };
    for (int k = FirstPerson; k <= LastPerson; ++k)
        if (links.There(k)) out.Places.push_back({k, xOf(k), yOf(k)});

    constexpr int half = GenogramLayout::Symbol / 2;
    for (const FamilyOfGroup& fam : links.Families) {
        const int childTop = kRowY[RowOf(GroupHeads[fam.Group])] - half;
        const int sibshipY = childTop - kSibshipAbove;
        int from = xOf(fam.Children.front()), to = from;
        for (const int child : fam.Children) from = std::min(from, xOf(child)), to = std::max(to, xOf(child));
        const int a = fam.FirstParent, b = fam.SecondParent;
        if (a != 0 || b != 0) {
            // The partner line, from each parent there to the middle of the couple, and the
            // line down from its middle to the children.
            const int parentY = yOf(a != 0 ? a : b);
            const int middle = a != 0 && b != 0 ? (xOf(a) + xOf(b)) / 2 : a != 0 ? xOf(a) + GenogramLayout::Cell / 2 : xOf(b) - GenogramLayout::Cell / 2;
            out.Lines.push_back({"partner", a != 0 ? xOf(a) + half : middle, parentY, b != 0 ? xOf(b) - half : middle, parentY});
            out.Lines.push_back({"descent", middle, parentY, middle, sibshipY});
            from = std::min(from, middle);
            to = std::max(to, middle);
        }
        if (to > from) out.Lines.push_back({"sibship", from, sibshipY, to, sibshipY});
        for (const int child : fam.Children) {
            const int top = childTop - (child == 1 ? GenogramLayout::SubjectFrame : 0);
            out.Lines.push_back({"child", xOf(child), sibshipY, xOf(child), top});
        }
    }
    out.Width = any ? x(hi) + GenogramLayout::Cell / 2 + GenogramLayout::Margin : 2 * GenogramLayout::Margin + GenogramLayout::Cell;
    out.Height = kRowY[2] + half + kLabelsBelow + GenogramLayout::Margin;
    return out;
}
