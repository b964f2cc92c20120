#pragma once
#include <ostream>
#include <type_traits>

// A field of a block that tells its owner when a write changes its value: it reads and compares as the
// plain value, and only whole-value writes exist (there is no reference to the value). Kind says what
// the owner does with the news (Owner::FieldChanged(Kind)):
// - Listed: the live list's cell index is keyed on the field (its map, its cell, its merge mark); the
//   owner moves itself in the index;
// - Waking: the frame's run reads the field to skip the block while it rests; the owner wakes.
//
//   block->miCellIdx = 40;        // re-indexed at once
//   if (block->miCellIdx < 0) ... // reads as an int
//   block->bounceCheck = true;    // the run no longer skips the block
namespace fieldkind {
struct Listed {};
struct Waking {};
}  // namespace fieldkind

template <class Owner, class T, class Kind>
class OwnedField {
  public:
    OwnedField(Owner* owner, T value) : owner_(owner), value_(value) {}
    OwnedField(const OwnedField&) = delete;
    OwnedField& operator=(const OwnedField& other) { return *this = other.value_; }

    operator T() const { return value_; }  // NOLINT: reads as the value on purpose
    template <class U>
    explicit operator U() const {
        return static_cast<U>(value_);
    }
    T Get() const { return value_; }

    OwnedField& operator=(T value) {
        if (value != value_) {
            value_ = value;
            owner_->FieldChanged(Kind{});
        }
        return *this;
    }
    OwnedField& operator+=(T d) { return *this = static_cast<T>(value_ + d); }
    OwnedField& operator-=(T d) { return *this = static_cast<T>(value_ - d); }
    OwnedField& operator++() { return *this += 1; }
    OwnedField& operator--() { return *this -= 1; }

    friend std::ostream& operator<<(std::ostream& out, const OwnedField& f) {
        if constexpr (std::is_enum_v<T>)
            return out << static_cast<std::underlying_type_t<T>>(f.value_);
        else
            return out << f.value_;
    }

  private:
    Owner* owner_;
    T value_;
};

template <class Owner, class T>
using ListedField = OwnedField<Owner, T, fieldkind::Listed>;
template <class Owner, class T>
using WakingField = OwnedField<Owner, T, fieldkind::Waking>;
