#pragma once
#include <nlohmann/json.hpp>

#include "engine/Settings.h"

namespace testsupport {

// Merges a patch into the settings for one test (RFC 7386: null removes a key) and puts the old
// settings back afterwards.
class ScopedSettings {
  public:
    explicit ScopedSettings(const nlohmann::json& patch) : previous_(engine::Settings::Json()) {
        nlohmann::json next = previous_.is_object() ? previous_ : nlohmann::json::object();
        next.merge_patch(patch);
        engine::Settings::Set(std::move(next));
    }
    ~ScopedSettings() { engine::Settings::Set(previous_); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

  private:
    nlohmann::json previous_;
};

}  // namespace testsupport
