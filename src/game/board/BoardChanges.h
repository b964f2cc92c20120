#pragma once
#include <cstdint>

// A count of the changes that can open a way for a block at rest: a cell's tiles, fall links or hit
// lock, a cell made or gone, a block placed, taken out, moved to another cell or map, or its state
// changed. A block that looked and found no way to fall or slide keeps the count it looked at and the
// stamps of what it read (Reads); it looks again only once one of those stamps, or the wide stamp, has
// passed that count (BlockData::FrameUpdate). A change is stamped where it happened (the cell's stamp,
// the stamp of the block list's bucket for that cell, the block's own state stamp) or, where it has no
// place, on the wide stamp that every resting block looks at. One count a thread: a game runs on one
// thread.
//
//   BoardChanges::Field<TileType> mFType{TileType::None, &mChanged};  // a change stamps mChanged
//   BoardChanges::Reads reads;
//   { BoardChanges::Recording on(reads); ...look... }  // the look-ups note the stamps they read
//   if (reads.ChangedSince(seen)) ...                  // something it read may have changed
class BoardChanges {
  public:
    static uint64_t Count() { return count_; }
    // A change with no place: every resting block looks again.
    static void Note() { wide_ = ++count_; }
    // A change at the place that stamp belongs to.
    static void NoteAt(uint64_t& stamp) {
        stamp = ++count_;
        log_[noted_++ % kLog] = &stamp;
    }
    static uint64_t Wide() { return wide_; }

    // The stamps of the changes at a place, the last kLog of them, for a watcher that follows them:
    // Noted() counts every such change so far, NotedAt(i) is the stamp of the i-th while i is one of
    // the last kLog (a watcher that fell further behind has lost some).
    static constexpr uint64_t kLog = 512;
    static uint64_t Noted() { return noted_; }
    static const uint64_t* NotedAt(uint64_t i) { return log_[i % kLog]; }

    // The stamps one look read, up to kMax of them; a look that read more keeps none (Full).
    class Reads {
      public:
        static constexpr int kMax = 48;
        void Clear() {
            n_ = 0;
            full_ = false;
            seen_ = 0;
        }
        void Add(const uint64_t* stamp) {
            // A stamp whose bit is not yet set is new. A set bit names the first stamp added with it,
            // most often the stamp itself read again; only another stamp of the same bit needs the walk
            // over the later ones.
            const unsigned h = static_cast<unsigned>((reinterpret_cast<uintptr_t>(stamp) >> 3) * kMix >> 58);
            const uint64_t bit = uint64_t{1} << h;
            const bool seen = (seen_ & bit) != 0;
            if (seen) {
                const int first = first_[h];
                if (stamps_[first] == stamp) return;
                for (int i = first + 1; i < n_; ++i)
                    if (stamps_[i] == stamp) return;
            }
            if (n_ == kMax) {
                full_ = true;
                return;
            }
            if (!seen) {
                seen_ |= bit;
                first_[h] = static_cast<uint8_t>(n_);
            }
            stamps_[n_++] = stamp;
        }
        bool Full() const { return full_; }
        int Size() const { return n_; }
        const uint64_t* At(int i) const { return stamps_[i]; }
        // A change with no place, or one at a place read, after count seen.
        bool ChangedSince(uint64_t seen) const {
            if (full_ || wide_ > seen) return true;
            for (int i = 0; i < n_; ++i)
                if (*stamps_[i] > seen) return true;
            return false;
        }

      private:
        static constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
        int n_ = 0;
        bool full_ = false;
        uint64_t seen_ = 0;  // one bit of each stamp's address mixed, for every stamp added
        const uint64_t* stamps_[kMax] = {};
        uint8_t first_[64] = {};  // for each bit set in seen_, the place of the first stamp added with it
    };

    // While one lives, the board's look-ups note what they read into its Reads.
    class Recording {
      public:
        explicit Recording(Reads& reads) : before_(reads_) {
            reads.Clear();
            reads_ = &reads;
        }
        ~Recording() { reads_ = before_; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

      private:
        Reads* before_;
    };
    static bool Reading() { return reads_ != nullptr; }
    static void Read(const uint64_t* stamp) {
        if (reads_) reads_->Add(stamp);
    }

    // A field read as its plain value; a write that changes the value is counted, on the stamp given
    // (else as a change with no place). Made and gone count as changes with no place. Only whole-value
    // writes exist; there is no reference to the value.
    template <class T>
    class Field {
      public:
        Field(T value = T(), uint64_t* stamp = nullptr)  // NOLINT: made from the value on purpose
            : value_(value), stamp_(stamp) {
            Note();
        }
        Field(const Field& other) : Field(other.value_) {}
        ~Field() { Note(); }
        Field& operator=(const Field& other) { return *this = other.value_; }
        Field& operator=(T value) {
            if (value != value_) {
                value_ = value;
                if (stamp_)
                    NoteAt(*stamp_);
                else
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
        uint64_t* stamp_;
    };

  private:
    static inline thread_local uint64_t count_ = 1;
    static inline thread_local uint64_t wide_ = 1;
    static inline thread_local Reads* reads_ = nullptr;
    static inline thread_local uint64_t noted_ = 0;
    static inline thread_local const uint64_t* log_[kLog] = {};
};
