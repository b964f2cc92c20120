#pragma once
#include <cstdint>

// A count of the changes that can open a way for a block at rest: a cell's tiles, fall links or hit
// lock, a cell made or gone, a block placed, taken out, moved to another cell or map, or its state
// changed. A block that looked and found no way to fall or slide keeps the count it looked at and
// looks again only once the count has moved (BlockData::FrameUpdate). One count a thread: a game runs
// on one thread.
//
//   BoardChanges::Field<TileType> mFType{TileType::None};  // a write that changes it is counted
//   if (BoardChanges::Count() != seen) ...                 // something may have opened a way
class BoardChanges {
  public:
    static uint64_t Count() { return count_; }
    static void Note() { ++count_; }

    // A field read as its plain value; a write that changes the value is counted. Only whole-value
    // writes exist; there is no reference to the value.
    template <class T>
    class Field {
      public:
        Field(T value = T()) : value_(value) { Note(); }  // NOLINT: made from the value on purpose
        Field(const Field& other) : Field(other.value_) {}
        ~Field() { Note(); }
        Field& operator=(const Field& other) { return *this = other.value_; }
        Field& operator=(T value) {
            if (value != value_) {
                value_ = value;
                Note();
            }
            return *this;
        }

        operator T() const { return value_; }  // NOLINT: reads as the value on purpose
        template <class U>
        explicit operator U() const {
            return static_cast<U>(value_);
        }
        T Get() const { return value_; }

      private:
        T value_;
    };

  private:
    static inline thread_local uint64_t count_ = 1;
};
