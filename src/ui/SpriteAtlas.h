#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/draw/DrawList.h"

namespace engine::ui {

// One sprite of a generated atlas: where it lies on the sheet, its nine-slice borders (pixels) and its
// size in UI units.
struct SpriteInfo {
    platform::TextureId texture = platform::kNoTexture;
    platform::DrawRect rect;  // sheet pixels
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
    float pixelsPerUnit = 1;
    float sheetWidth = 1, sheetHeight = 1;  // pixels of the whole sheet
    float Width() const { return rect.w / pixelsPerUnit; }
    float Height() const { return rect.h / pixelsPerUnit; }
    bool HasBorder() const { return borderLeft + borderTop + borderRight + borderBottom > 0; }
};

// Every sprite of the atlases under "Atlas/" by sprite name (names are unique across atlases).
// Loaded on first use; a bad map logs and is skipped; a missing name logs once.
class SpriteAtlas {
  public:
    static const SpriteInfo* Find(std::string_view name);
    // Without logging.
    static bool Has(std::string_view name);
    // Loads one atlas map (resource path of its JSON); false, logged, when it is unreadable.
    static bool LoadAtlas(const std::string& path);
    static void Reload();

  private:
    static void EnsureLoaded();
    static inline bool loaded_ = false;
    static inline std::unordered_map<std::string, SpriteInfo> sprites_;
    static inline std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine::ui
