// Arrays with explicit bounds, some starting below zero, as the game's
// tables are laid out. Every index is checked: an index outside the bounds
// throws std::out_of_range, which the guarded caller absorbs, instead of
// reading or writing outside the array.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace core {

// Bounds fixed at compile time: Lo..Hi inclusive.
template <typename T, int Lo, int Hi>
class FixedArray {
    static_assert(Hi >= Lo);

public:
    static constexpr int Lower = Lo;
    static constexpr int Upper = Hi;

    T& operator[](int i) { return items_[Slot(i)]; }
    const T& operator[](int i) const { return items_[Slot(i)]; }
    void Fill(const T& value) { items_.fill(value); }
    // Every element back to its zero value.
    void Clear() { items_.fill(T{}); }

private:
    static std::size_t Slot(int i) {
        if (i < Lo || i > Hi) throw std::out_of_range("index out of bounds");
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

// Bounds set when the array is dimensioned at run time; empty until then.
template <typename T>
class DynArray {
public:
    // Dimensions lo..hi (inclusive) with zero elements; hi < lo empties it.
    void Redim(int lo, int hi) {
        lower_ = lo;
        items_.assign(hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0, T{});
    }
    int Lower() const { return lower_; }
    int Upper() const { return lower_ + static_cast<int>(items_.size()) - 1; }
    bool Empty() const { return items_.empty(); }

    T& operator[](int i) { return items_[Slot(i)]; }
    const T& operator[](int i) const { return items_[Slot(i)]; }
    void Clear() { std::fill(items_.begin(), items_.end(), T{}); }

private:
    std::size_t Slot(int i) const {
        const long long k = static_cast<long long>(i) - lower_;
        if (k < 0 || k >= static_cast<long long>(items_.size()))
            throw std::out_of_range("index out of bounds");
        return static_cast<std::size_t>(k);
    }
    int lower_ = 0;
    std::vector<T> items_;
};

}  // namespace core
