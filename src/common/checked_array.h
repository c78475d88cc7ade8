// Arrays with an inclusive upper bound, as the program declares them:
// Array<float> A(80) holds the entries 0 to 80. A bad index throws
// OutOfBoundsError, which the error handlers report; it never corrupts memory.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pq {

class OutOfBoundsError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class T>
class Array {
public:
    Array() = default;
    explicit Array(int32_t upperBound, const T& value = T()) { Redim(upperBound, value); }

    // New bounds 0..upperBound; entries that still fit keep their values.
    // A negative bound gives an empty array.
    void Redim(int32_t upperBound, const T& value = T()) {
        data_.resize(upperBound < 0 ? 0 : static_cast<size_t>(upperBound) + 1, value);
    }
    int32_t Ubound() const { return static_cast<int32_t>(data_.size()) - 1; }
    size_t size() const { return data_.size(); }

    T& operator()(int32_t i) { return data_[checked(i)]; }
    const T& operator()(int32_t i) const { return data_[checked(i)]; }
    T& operator[](int32_t i) { return data_[checked(i)]; }
    const T& operator[](int32_t i) const { return data_[checked(i)]; }

    void Fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }
    // Raw storage for loops that have checked their range once.
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }

private:
    size_t checked(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= data_.size())
            throw OutOfBoundsError("index " + std::to_string(i) + " outside 0.." + std::to_string(Ubound()));
        return static_cast<size_t>(i);
    }
    std::vector<T> data_;
};

}  // namespace pq
