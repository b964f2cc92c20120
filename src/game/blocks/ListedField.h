#pragma once
#include <ostream>

// A field of a block that the live list's cell index is keyed on (its map, its cell, its merge mark):
// it reads and compares as the plain value, and a write that changes the value tells its owner, which
// moves itself in the index. Only whole-value writes exist; there is no reference to the value.
//
//   block->miCellIdx = 40;          // re-indexed at once
//   if (block->miCellIdx < 0) ...   // reads as an int
template <class Owner, class T>
class ListedField {
  public:
    ListedField(Owner* owner, T value) : owner_(owner), value_(value) {}
    ListedField(const ListedField&) = delete;
    ListedField& operator=(const ListedField& other) { return *this = other.value_; }

    operator T() const { return value_; }  // NOLINT: reads as the value on purpose
    T Get() const { return value_; }

    ListedField& operator=(T value) {
        if (value != value_) {
            value_ = value;
            owner_->ListedFieldChanged();
        }
        return *this;
    }
    ListedField& operator+=(T d) { return *this = static_cast<T>(value_ + d); }
    ListedField& operator-=(T d) { return *this = static_cast<T>(value_ - d); }
    ListedField& operator++() { return *this += 1; }
    ListedField& operator--() { return *this -= 1; }

    friend std::ostream& operator<<(std::ostream& out, const ListedField& f) { return out << f.value_; }

  private:
    Owner* owner_;
    T value_;
};

// A field of a block that the frame's run reads to skip the block while it rests: it reads and
// compares as the plain value, and a write that changes the value wakes its owner.
//
//   block->bounceCheck = true;   // the run no longer skips the block
template <class Owner, class T>
class WakingField {
  public:
    WakingField(Owner* owner, T value) : owner_(owner), value_(value) {}
    WakingField(const WakingField&) = delete;
    WakingField& operator=(const WakingField& other) { return *this = other.value_; }

    operator T() const { return value_; }  // NOLINT: reads as the value on purpose
    T Get() const { return value_; }

    WakingField& operator=(T value) {
        if (value != value_) {
            value_ = value;
            owner_->WakingFieldChanged();
        }
        return *this;
    }

    friend std::ostream& operator<<(std::ostream& out, const WakingField& f) { return out << f.value_; }

  private:
    Owner* owner_;
    T value_;
};
