#pragma once
// One array-held element kind of the chart object: special stitches, patterns and the three
// kinds older chart files carry. The count is the upper index of the elements in use (-1 =
// none) and the capacity the upper bound of the storage; only `add` grows the capacity, by 100
// at a time. The count may be set to anything directly (the file readers do), so every access
// is checked against the storage actually held: a read outside it yields an all-zero record and
// a write outside it is dropped, never a stray write.
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace gmh {

template <class Record>
class ElementStore {
    static_assert(std::is_trivially_copyable_v<Record>);

public:
    static constexpr int32_t kStartCapacity = 99;
    static constexpr int32_t kGrowth = 100;

    ElementStore() : items_(1, zero()) {}

    // The all-zero record (text fields of zero bytes, not blanks): what fresh storage holds.
    static Record zero()
    {
        Record r;
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        return r;
    }

    int32_t count() const { return count_; }
    void setCount(int32_t count) { count_ = count; }

    int32_t capacity() const { return capacity_; }
    // A different value resizes the storage to 0..value with its contents kept (a negative value
    // leaves the storage as it is); the value is stored in any case.
    void setCapacity(int32_t capacity)
    {
        if (capacity == capacity_)
            return;
        resizeStorage(capacity);
        capacity_ = capacity;
    }

    // Resizes the storage to 0..upper, contents kept; a negative bound changes nothing. The
    // capacity is not touched.
    void resizeStorage(int32_t upper)
    {
        if (upper >= 0)
            items_.resize(static_cast<size_t>(upper) + 1, zero());
    }
    // Back to a single zeroed element.
    void resetStorage() { items_.assign(1, zero()); }

    // Upper index of the storage actually held.
    int32_t upperBound() const { return static_cast<int32_t>(items_.size()) - 1; }

    // Appends a record, growing the capacity by 100 when the store is full. Returns the index it
    // was stored at, or -1 when it was not stored (a count set above the capacity, or below -1,
    // which names no element to append after).
    int32_t add(const Record& record)
    {
        if (count_ < -1)
            return -1;
        if (count_ >= capacity_)
            setCapacity(capacity_ + kGrowth);
        if (count_ >= capacity_)
            return -1;
        const int32_t index = count_ + 1;
        if (index > upperBound())
            resizeStorage(index);
        count_ = index;
        items_[static_cast<size_t>(index)] = record;
        return index;
    }

    bool inUse(int32_t index) const { return index >= 0 && index <= count_; }

    // Overwrites element `index` when it is in use.
    bool set(int32_t index, const Record& record)
    {
        if (!inUse(index))
            return false;
        store(index, record);
        return true;
    }

    // Removes element `index` when it is in use: the last element moves into the gap, so the
    // order of the others is not kept.
    bool remove(int32_t index)
    {
        if (!inUse(index))
            return false;
        store(index, get(count_));
        --count_;
        return true;
    }

    // A copy of element `index` of the storage (in use or not), or an all-zero record outside it.
    Record get(int32_t index) const
    {
        if (index < 0 || index > upperBound())
            return zero();
        return items_[static_cast<size_t>(index)];
    }

    // Writes element `index` of the storage whatever the count; dropped outside the storage.
    void store(int32_t index, const Record& record)
    {
        if (index >= 0 && index <= upperBound())
            items_[static_cast<size_t>(index)] = record;
    }

    std::span<const Record> storage() const { return items_; }
    std::span<Record> storage() { return items_; }

private:
    std::vector<Record> items_;
    int32_t count_ = -1;
    int32_t capacity_ = kStartCapacity;
};

} // namespace gmh
