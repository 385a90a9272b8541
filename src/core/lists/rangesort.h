// The partition-exchange sort of the analysis commands. It is not stable: rows with equal
// keys end in the order its exchanges give them, and that order is visible to the user,
// so the steps are kept exactly: the pivot is the key of the middle item (rounded down),
// read once; i and j close in from both ends and exchange items that stand on the wrong
// side; then the two parts are sorted the same way, the lower part first.
#pragma once

#include <utility>
#include <vector>

namespace vz {

// Sorts items[lo..hi] (both included) in ascending order of keyOf(item), comparing keys
// with less(a, b). Whole items move; keyOf must not depend on an item's position.
template <class Item, class KeyOf, class Less>
void rangeSort(std::vector<Item> &items, int lo, int hi, const KeyOf &keyOf, const Less &less)
{
    // An explicit stack instead of recursion: a long book must not exhaust the call stack.
    std::vector<std::pair<int, int>> pending;
    pending.emplace_back(lo, hi);
    while (!pending.empty()) {
        auto [l, h] = pending.back();
        pending.pop_back();
        if (l >= h)
            continue;
        const auto pivot = keyOf(items[static_cast<std::size_t>(l + (h - l) / 2)]);
        int i = l, j = h;
        do {
            while (less(keyOf(items[static_cast<std::size_t>(i)]), pivot))
                ++i;
            while (less(pivot, keyOf(items[static_cast<std::size_t>(j)])))
                --j;
            if (i <= j) {
                std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The lower part is sorted before the upper one (pushed last, taken first).
        if (i < h)
            pending.emplace_back(i, h);
        if (l < j)
            pending.emplace_back(l, j);
    }
}

} // namespace vz
