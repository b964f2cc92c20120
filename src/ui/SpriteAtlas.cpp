/*
 * Fills one shared table of sprites by name from JSON maps and answers lookups from it. Find and
 * Has trigger the loading on first use; Reload only empties the table, and the next lookup fills
 * it again. Find returns a pointer into that table, so it must not be kept across a Reload.
 */
#include "ui/SpriteAtlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Resources.h"

namespace engine::ui {

bool SpriteAtlas::LoadAtlas(const std::string& path) {
    const std::string text = Resources::LoadText(path);
    auto map = nlohmann::json::parse(text, nullptr, false);
    if (map.is_discarded() || !map.is_object() || !map.contains("texture") || !map["texture"].is_string() ||
        !map.contains("sprites") || !map["sprites"].is_object()) {
        LogError("atlas " + path + ": not a sprite map");
        return false;
    }
    const platform::TextureId texture = platform::TextureIds::Get(map["texture"].get<std::string>());
    // Width and Height divide by this, so zero or a negative number becomes 1.
    const float ppu = map.value("pixelsPerUnit", 1.0f) > 0 ? map.value("pixelsPerUnit", 1.0f) : 1.0f;
    int bad = 0;
    for (const auto& [name, s] : map["sprites"].items()) {
        // The entry is stored only after all its reads succeed, so a missing or mistyped field
        // costs that sprite alone.
        try {
            SpriteInfo info;
            info.texture = texture;
            info.pixelsPerUnit = ppu;
            info.sheetWidth = std::max(1.0f, map.value("width", 1.0f));
            info.sheetHeight = std::max(1.0f, map.value("height", 1.0f));
            info.rect = {s.at("x").get<float>(), s.at("y").get<float>(), s.at("w").get<float>(),
                         s.at("h").get<float>()};
            if (s.contains("border")) {
                const auto& b = s["border"];
                info.borderLeft = b.at(0).get<float>();
                info.borderTop = b.at(1).get<float>();
                info.borderRight = b.at(2).get<float>();
                info.borderBottom = b.at(3).get<float>();
            }
            // On a repeated name the later entry replaces the earlier one.
            if (sprites_.count(name)) LogWarning("atlas " + path + ": sprite " + name + " already defined");
            sprites_[name] = info;
        } catch (const nlohmann::json::exception&) {
            ++bad;
        }
    }
    if (bad) LogError("atlas " + path + ": " + std::to_string(bad) + " sprite entries unreadable");
    return true;
}

void SpriteAtlas::EnsureLoaded() {
    if (loaded_) return;
    // Set before the loop, so an atlas that fails is not tried again on each lookup; Reload clears
    // the flag.
    loaded_ = true;
    for (const auto& path : Resources::List("Atlas")) {
        // Skips paths that end in the eight characters "_Texture".
        if (path.size() > 8 && path.compare(path.size() - 8, 8, "_Texture") == 0) continue;
        LoadAtlas(path);
    }
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) {
    EnsureLoaded();
    if (name.empty()) return nullptr;
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return &it->second;
    // insert reports true only for a new name, so a sprite asked for each frame logs once until
    // Reload.
    if (reportedMissing_.insert(std::string(name)).second) LogError("Missing sprite: " + std::string(name));
    return nullptr;
}

bool SpriteAtlas::Has(std::string_view name) {
    EnsureLoaded();
    return sprites_.count(std::string(name)) > 0;
}

void SpriteAtlas::Reload() {
    engine::ObjectBuilder::ClearCache();  // compiled sprites took their sizes from the atlas
    loaded_ = false;
    sprites_.clear();
    reportedMissing_.clear();
}

}  // namespace engine::ui
