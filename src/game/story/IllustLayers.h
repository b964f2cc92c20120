#pragma once
#include <array>
#include <string>

#include "engine/Ref.h"
#include "ui/Color.h"

namespace engine {
class GameObject;
}

// The two full illustrations of a scene player (the prologue, the quiz talk, the lobby tutorial, the
// developer's character sheet): five layers each, laid out as ChMotionController::parts, Tavrin always
// on the left and Nerel always on the right. Each row of a scene composes them with GetIllust.
class IllustLayers {
  public:
    std::array<engine::Ref<engine::GameObject>, 5> illust_left;
    std::array<engine::Ref<engine::GameObject>, 5> illust_right;

    // Composes the character's full motion on its side, in any scene: "tavrin"/"Tavrin" on illust_left,
    // "nerel"/"Nerel" on illust_right; another name or a motion the character lacks changes nothing.
    // Tavrin's "0" hides a layer and any other character shows it with its picture; Nerel's layers 0..3
    // always take the picture their character names. The fifth layer: "0" hides it, "1" shows it
    // (Nerel's blush then takes "red_0" + the sixth character). A code shorter than the character's
    // sets the positions it has and logs the rest. Every layer, hidden ones too, is then tinted with
    // stringToColor(chColor) at opacity chAlpha.
    void GetIllust(const std::string& chName, const std::string& motionName, float chAlpha,
                   const std::string& chColor);

    // "r,g,b" of three decimal bytes 0..255 (parts beyond the third ignored) as a colour; anything else
    // (fewer parts, a part that is no byte value, "none") opaque white.
    static engine::ui::Color stringToColor(const std::string& text);
    // The four numbers in their shortest text joined by ",".
    static std::string colorToString(float r, float g, float b, float a);
};
