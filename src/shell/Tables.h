// Fixed-size tables that keep the program's own index ranges (an entry table from -47 to 311,
// a grid of rows 0..47 by columns 47..60), checked in debug builds.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// Both bounds are inclusive: a table from -47 to 311 has 311 + 47 + 1 = 359 items, and index -47
// is slot 0. Items start value-initialised, so numbers begin at 0.
template <class T, int Lo, int Hi>
class Table {
public:
    static constexpr int First = Lo;
    static constexpr int Last = Hi;
    T& operator[](int i) {
        assert(i >= Lo && i <= Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](int i) const {
        assert(i >= Lo && i <= Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    void Fill(const T& value) { items_.fill(value); }

private:
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

template <class T, int RowLo, int RowHi, int ColLo, int ColHi>
class Grid {
public:
    static constexpr int FirstRow = RowLo, LastRow = RowHi, FirstCol = ColLo, LastCol = ColHi;
    T& operator()(int row, int col) {
        assert(row >= RowLo && row <= RowHi && col >= ColLo && col <= ColHi);
        return cells_[Index(row, col)];
    }
    const T& operator()(int row, int col) const {
        assert(row >= RowLo && row <= RowHi && col >= ColLo && col <= ColHi);
        return cells_[Index(row, col)];
    }
    void Fill(const T& value) { cells_.fill(value); }

private:
    // Row by row: with columns 47..60 a row has 14 cells, so (2, 50) is 2 * 14 + 3 = 31, and a
    // row's cells lie side by side. A column out of range would name a cell of another row, as (0,
    // 61) would be (1, 47), hence the column check in the asserts.
    static std::size_t Index(int row, int col) {
        return static_cast<std::size_t>((row - RowLo) * (ColHi - ColLo + 1) + (col - ColLo));
    }
    std::array<T, static_cast<std::size_t>((RowHi - RowLo + 1) * (ColHi - ColLo + 1))> cells_{};
};
