/*
 * Turns one row's motion name and colour text into the look of a character's five picture layers.
 * The motion name is looked up in the character's dictionary for a short code, and each position
 * of that code decides whether the layer at the same index hides, shows or loads a picture. The
 * tint comes last and also runs over layers the code leaves alone. An unknown name or motion
 * returns before any layer is touched, and colour text that can't be read becomes white.
 */
#include "game/story/IllustLayers.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/story/ChMotionController.h"
#include "game/story/ChMotionTextureLoader.h"
#include "ui/UITexture.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// from_chars skips no blanks and stops at the first character it can't use, so the part is trimmed
// first and ptr must reach the end: " 12 " reads as 12, while "12a", "1.5" and "256" are refused.
bool ReadByte(std::string_view part, int& out) {
    part = Trimmed(part);
    if (part.empty()) return false;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0 && out <= 255;
}

void SetShown(engine::GameObject* layer, bool shown) {
    if (layer && layer->ActiveSelf() != shown) layer->SetActive(shown);
}

void Tint(engine::GameObject* layer, const engine::ui::Color& colour, float alpha) {
    if (!layer) return;
    if (auto* widget = layer->GetComponent<engine::ui::UITexture>()) {
        widget->color = colour;
        widget->SetAlpha(alpha);
    }
}

}  // namespace

engine::ui::Color IllustLayers::stringToColor(const std::string& text) {
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    // With no comma left, substr(0, npos) takes the whole remainder, so the last part is stored
    // before the loop ends: "255,128,0" gives three parts, an empty text one empty part.
    while (true) {
        const size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    int rgb[3] = {};
    if (parts.size() < 3) return engine::ui::Color::White();
    for (int i = 0; i < 3; ++i)
        if (!ReadByte(parts[static_cast<size_t>(i)], rgb[i])) return engine::ui::Color::White();
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

std::string IllustLayers::colorToString(float r, float g, float b, float a) {
    std::string out;
    for (float v : {r, g, b, a}) {
        char buf[32];
        // Without a format, to_chars writes the shortest text that reads back as the same float,
        // whatever the locale: 1.0f gives "1", 0.5f gives "0.5".
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
        if (!out.empty()) out += ',';
        out.append(buf, ec == std::errc() ? ptr : buf);
    }
    return out;
}

void IllustLayers::GetIllust(const std::string& chName, const std::string& motionName, float chAlpha,
                             const std::string& chColor) {
    if (chName.empty()) return;
    const bool tavrin = chName == "tavrin" || chName == "Tavrin";
    if (!tavrin && chName != "nerel" && chName != "Nerel") return;
    ChMotionTextureLoader* loader = ChMotionTextureLoader::Instance();
    if (!loader) return;
    const auto& motions = tavrin ? loader->tavrin_Dic() : loader->nerel_Dic();
    auto it = motions.find(motionName);
    if (it == motions.end()) return;
    const std::string& code = it->second;
    const size_t length =
        tavrin ? ChMotionController::kTavrinCodeLength : ChMotionController::kNerelCodeLength;
    if (code.size() < length)
        engine::LogError("character pictures: the motion \"" + motionName + "\" of " + chName +
                         " has the code \"" + code + "\" of " + std::to_string(code.size()) +
                         " characters, not " + std::to_string(length) +
                         "; the layers past it keep their pictures");
    auto& layers = tavrin ? illust_left : illust_right;
    const auto& names = tavrin ? ChMotionController::kTavrinLayers : ChMotionController::kNerelLayers;
    const engine::ui::Color colour = stringToColor(chColor);
    for (size_t i = 0; i < layers.size(); ++i) {
        engine::GameObject* layer = layers[i].Get();
        // Layers beyond the end of a short code skip this block but still reach the tint below.
        if (i < code.size()) {
            const char c = code[i];
            if (i < 4) {
                if (tavrin && c == '0') {
                    SetShown(layer, false);
                } else {
                    if (tavrin) SetShown(layer, true);
                    loader->SetTexture(layer, std::string(names[i]) + c);
                }
            } else if (c == '0') {
                SetShown(layer, false);
            } else if (c == '1' && layer && !layer->ActiveSelf()) {
                // The picture is set before the layer is switched on, and the size check keeps
                // code[5] in range when the code ends at its fifth character.
                if (!tavrin && code.size() > 5)
                    loader->SetTexture(layer, std::string(ChMotionController::kNerelBlush) + code[5]);
                SetShown(layer, true);
            }
        }
        // Every widget draws afresh each frame, so a new tint needs no change mark.
        Tint(layer, colour, chAlpha);
    }
}
