/*
 * Hands out the installed clock or a single system clock made on first use; the installed pointer
 * is only borrowed and never deleted here.
 */
#include "game/core/LocalClock.h"

namespace {

class SystemClock final : public LocalClock {
  public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

const LocalClock* gInstalled = nullptr;

}  // namespace

const LocalClock& LocalClock::Current() {
    static const SystemClock system;
    return gInstalled ? *gInstalled : system;
}

void LocalClock::Install(const LocalClock* clock) {
    gInstalled = clock;
}
