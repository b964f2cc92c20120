#pragma once
#include <functional>
#include <utility>

#include "tween/Tween.h"

namespace engine::tween {

// Blend of two values; any type with + - and * float works (floats, vectors, colours).
template <typename T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Tweens one value through a getter and a setter, from the value it finds when it starts (or a
// given start value) to an end value.
template <typename T>
class ValueTween final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end), endArg_(end) {}

    // The end value is added to the start value when the tween starts.
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Starts from `from` instead of the current value, and moves there at once; the end is the
    // value found now (a From tween).
    ValueTween& SetFrom(const T& from) {
        if (get_) end_ = endArg_ = get_();
        start_ = from;
        hasFrom_ = true;
        relative_ = false;
        if (set_) set_(start_);
        return *this;
    }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

  protected:
    void Begin() override {
        if (!hasFrom_ && get_) start_ = get_();
        end_ = relative_ ? start_ + endArg_ : endArg_;
    }
    void Apply(float eased, int loop) override {
        if (!set_) return;
        if (loop == 0) {
            set_(Lerp(start_, end_, eased));
        } else {
            // Incremental loops: each loop moves by (end - start) from where the last ended.
            const T step = end_ - start_;
            set_(start_ + step * static_cast<float>(loop) + step * eased);
        }
    }

  private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    T endArg_;
    bool relative_ = false;
    bool hasFrom_ = false;
};

}  // namespace engine::tween
