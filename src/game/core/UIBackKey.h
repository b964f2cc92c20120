#pragma once

// The screens' back-key switch: off while the scene curtain is up or moving.
struct UIBackKey {
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool Enabled() { return enabled_; }

  private:
    static inline bool enabled_ = true;
};
