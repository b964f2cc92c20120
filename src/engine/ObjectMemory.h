#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Memory for the scene's objects, components and their life tokens, which a stage makes and drops by
// the thousand. Inside a Batch (a template's instance being built) they are cut one after another
// from one block, so an instance lies together in memory and is made and walked without a cache
// miss per object; the block goes back to the heap when the last of them is freed. Elsewhere each
// comes from the heap (as does everything in a sanitizer build, so a use after free is still caught).
class ObjectMemory {
  public:
    static void* Allocate(std::size_t size);
    static void Release(void* block) noexcept;
    // A life token (what Ref and the engine's guards watch).
    static std::shared_ptr<char> LifeToken();

    // While it lives, what this thread allocates here comes from one block of `bytes` (then from the
    // heap). Wanted() is what it would have taken in all: a batch of 0 measures.
    class Batch {
      public:
        explicit Batch(std::size_t bytes);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        std::size_t Wanted() const { return wanted_; }
        struct Block;

      private:
        friend class ObjectMemory;
        Block* block_ = nullptr;
        char* next_ = nullptr;
        char* end_ = nullptr;
        long pieces_ = 0;  // cut so far (the block's count takes them when the batch closes)
        std::size_t wanted_ = 0;
        Batch* outer_ = nullptr;
    };
};

// A standard allocator over ObjectMemory.
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { ObjectMemory::Release(p); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const {
        return true;
    }
};

inline std::shared_ptr<char> ObjectMemory::LifeToken() {
    return std::allocate_shared<char>(ObjectAllocator<char>(), 0);
}

}  // namespace engine
