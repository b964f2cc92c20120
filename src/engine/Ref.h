#pragma once
#include <memory>

namespace engine {

// A pointer to a GameObject or Component that reads as null once the target is gone.
//   engine::Ref<UILabel> label = obj->GetComponent<UILabel>();
//   if (auto* l = label.Get()) ...
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) : ptr_(target) {  // NOLINT: implicit on purpose
        if (target) life_ = target->LifeToken();
    }
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
