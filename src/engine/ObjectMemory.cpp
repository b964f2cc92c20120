#include "engine/ObjectMemory.h"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TQ_OBJECT_MEMORY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define TQ_OBJECT_MEMORY_HEAP 1
#endif
#endif

namespace engine {

// While its batch is open a block's count stays above a bias, however many of its pieces are freed;
// on closing, the pieces cut are added and the bias taken off, so it then counts the live pieces.
constexpr long kOpenBias = 1L << 40;

struct ObjectMemory::Batch::Block {
    std::atomic<long> live{kOpenBias};
};

namespace {
constexpr std::size_t kAlign = alignof(std::max_align_t);

// Before every piece: the batch block it was cut from, or null for the heap.
struct alignas(kAlign) Header {
    ObjectMemory::Batch::Block* block;
};

constexpr std::size_t Rounded(std::size_t size) {
    return (size + kAlign - 1) / kAlign * kAlign;
}

thread_local ObjectMemory::Batch* tBatch = nullptr;

void Drop(ObjectMemory::Batch::Block* block) noexcept {
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
}
}  // namespace

ObjectMemory::Batch::Batch(std::size_t bytes) : outer_(tBatch) {
    if (bytes > 0) {
        void* raw = ::operator new(Rounded(sizeof(Block)) + bytes);
        block_ = new (raw) Block();
        next_ = static_cast<char*>(raw) + Rounded(sizeof(Block));
        end_ = next_ + bytes;
    }
    tBatch = this;
}

ObjectMemory::Batch::~Batch() {
    tBatch = outer_;
    if (block_ &&
        block_->live.fetch_add(pieces_ - kOpenBias, std::memory_order_acq_rel) + pieces_ - kOpenBias == 0) {
        block_->~Block();
        ::operator delete(block_);
    }
}

void* ObjectMemory::Allocate(std::size_t size) {
    const std::size_t total = sizeof(Header) + Rounded(size);
    Header* h = nullptr;
    if (Batch* b = tBatch) {
        b->wanted_ += total;
#ifndef TQ_OBJECT_MEMORY_HEAP
        if (b->block_ && static_cast<std::size_t>(b->end_ - b->next_) >= total) {
            h = reinterpret_cast<Header*>(b->next_);
            b->next_ += total;
            h->block = b->block_;
            ++b->pieces_;
            return h + 1;
        }
#endif
    }
    h = static_cast<Header*>(::operator new(total));
    h->block = nullptr;
    return h + 1;
}

void ObjectMemory::Release(void* p) noexcept {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->block)
        Drop(h->block);
    else
        ::operator delete(h);
}

}  // namespace engine
