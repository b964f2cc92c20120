#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/TemplateContext.h"
#include "tween/Ease.h"
#include "ui/Color.h"

namespace engine::ui {

// Reads widget fields from a template's component entry: plain values through the template context,
// plus the UI's own kinds (colours, easing curves, named choices). A missing key keeps the current
// value; a bad one is a template error.
class UIJson {
  public:
    UIJson(const nlohmann::json& def, TemplateContext& ctx) : def_(def), ctx_(ctx) {}
    bool Has(std::string_view key) const { return ctx_.Find(def_, key) != nullptr; }
    const nlohmann::json* Field(std::string_view key) const { return ctx_.Find(def_, key); }
    template <typename T>
    bool Read(std::string_view key, T& out) const {
        return ctx_.Read(def_, key, out);
    }
    // "#rrggbb", "rrggbbaa" or [r, g, b(, a)] in 0..1.
    bool Read(std::string_view key, Color& out) const;
    // An easing curve by name ("OutBack").
    bool Read(std::string_view key, tween::Ease& out) const;
    // One of the names, by index.
    template <typename E, size_t N>
    bool ReadEnum(std::string_view key, E& out, const char* const (&names)[N]) const {
        const nlohmann::json* v = Field(key);
        if (!v) return false;
        if (v->is_string())
            for (size_t i = 0; i < N; ++i)
                if (v->get_ref<const std::string&>() == names[i]) {
                    out = static_cast<E>(i);
                    return true;
                }
        std::string choices;
        for (size_t i = 0; i < N; ++i) choices += (i ? ", " : "") + std::string(names[i]);
        return Bad(key, "one of " + choices);
    }
    bool Bad(std::string_view key, std::string_view expected) const;

  private:
    const nlohmann::json& def_;
    TemplateContext& ctx_;
};

}  // namespace engine::ui
