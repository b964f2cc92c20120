/*
 * Reads colours and easing curves from template fields, and reports malformed values through the
 * template context. Both readers return true only after writing out; a missing key and a bad value
 * both return false and leave out unchanged.
 */
#include "ui/UIJson.h"

namespace engine::ui {

// Returns false so that a reader can report and fail in one return statement.
bool UIJson::Bad(std::string_view key, std::string_view expected) const {
    ctx_.Error("field \"" + std::string(key) + "\" should be " + std::string(expected));
    return false;
}

bool UIJson::Read(std::string_view key, Color& out) const {
    const nlohmann::json* v = Field(key);
    if (!v) return false;
    if (v->is_string()) {
        if (auto c = Color::FromHex(v->get<std::string>())) {
            out = *c;
            return true;
        }
    } else {
        float c[4] = {1, 1, 1, 1};
        if (TemplateContext::Numbers(*v, 3, 4, c)) {
            // Three numbers mean opaque: [1, 0, 0] gets alpha 1.
            out = {c[0], c[1], c[2], v->size() > 3 ? c[3] : 1.0f};
            return true;
        }
    }
    return Bad(key, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
}

bool UIJson::Read(std::string_view key, tween::Ease& out) const {
    const nlohmann::json* v = Field(key);
    if (!v) return false;
    if (v->is_string())
        if (auto e = tween::EaseFromName(v->get<std::string>())) {
            out = *e;
            return true;
        }
    return Bad(key, "an easing curve name (Linear, InQuad, OutBack, ...)");
}

}  // namespace engine::ui
