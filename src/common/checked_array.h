// Arrays with an inclusive upper bound, as the program declares them:
// Array<float> A(80) holds the entries 0 to 80. A bad index throws
// OutOfBoundsError, which the error handlers report; it never corrupts memory.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <algorithm>
#include <memory>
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
    Array(const Array& other) { *this = other; }
    Array& operator=(const Array& other) {
        if (this != &other) {
            data_ = std::make_unique<T[]>(other.size_);
            size_ = other.size_;
            std::copy(other.data(), other.data() + size_, data_.get());
        }
        return *this;
    }
    Array(Array&&) noexcept = default;
    Array& operator=(Array&&) noexcept = default;

    // New bounds 0..upperBound; entries that still fit keep their values.
    // A negative bound gives an empty array.
    void Redim(int32_t upperBound, const T& value = T()) {
        const size_t n = upperBound < 0 ? 0 : static_cast<size_t>(upperBound) + 1;
        auto fresh = std::make_unique<T[]>(n);
        const size_t kept = std::min(n, size_);
        std::copy(data(), data() + kept, fresh.get());
        std::fill(fresh.get() + kept, fresh.get() + n, value);
        data_ = std::move(fresh);
        size_ = n;
    }
    int32_t Ubound() const { return static_cast<int32_t>(size_) - 1; }
    size_t size() const { return size_; }

    T& operator()(int32_t i) { return data_[checked(i)]; }
    const T& operator()(int32_t i) const { return data_[checked(i)]; }
    T& operator[](int32_t i) { return data_[checked(i)]; }
    const T& operator[](int32_t i) const { return data_[checked(i)]; }

    void Fill(const T& value) { std::fill(data(), data() + size_, value); }
    // Raw storage for loops that have checked their range once.
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }

private:
    size_t checked(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= size_)
            throw OutOfBoundsError("index " + std::to_string(i) + " outside 0.." + std::to_string(Ubound()));
        return static_cast<size_t>(i);
    }
    // Plain storage (not std::vector, whose bool flavour hands out no bool&).
    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
};

// Entries 1..count as a vector indexed the same way (entry 0 left at T()).
template <class T>
std::vector<T> OneBasedCopy(const Array<T>& a, int32_t count) {
    std::vector<T> v(static_cast<size_t>(std::max<int32_t>(count, 0)) + 1, T());
    for (int32_t i = 1; i <= count; ++i) v[static_cast<size_t>(i)] = a(i);
    return v;
}

}  // namespace pq
