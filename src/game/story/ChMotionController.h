#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// A character's picture, driven by motions of the character's motion table (ChMotionTextureLoader):
// in the lobby the full illustration of five stacked layers `parts` (body, hand, mouth, eye, and a
// fifth: Tavrin's mark over his head, Nerel's blush), in a stage the one portrait `sd_Parts`. Every
// layer and the portrait carry a texture widget.
//
// In a template, on the character's object (paths from the template's root):
//   {"type": "ChMotionController", "parts": ["Tavrin/Body", "Tavrin/Hand", "Tavrin/Mouth", "Tavrin/Eye",
//                                             "Tavrin/Sweat"]}          the lobby's full illustration
//   {"type": "ChMotionController", "sd_Parts": "Top/playerLeft/sd_Parts"}   a stage's portrait
// The layers share one canvas, so they sit at the same place with the same size, depths rising from the
// body to the fifth layer. Tavrin's fifth layer keeps the picture its template gives it; a code only
// shows or hides it.
//
// The talks call ChangeMotion(character, motion) when a line shows and ResetMotion(character) when the
// talk ends; "tavrin" and "nerel" are the characters.
class ChMotionController : public engine::Component {
  public:
    static constexpr int kLayers = 5;
    // The texture name of layers 0..3 before the code's character ("tavrin_body_0" + '2').
    static constexpr std::array<std::string_view, 4> kTavrinLayers = {"tavrin_body_0", "tavrin_hand_0",
                                                                      "tavrin_mouse_0", "tavrin_eye_0"};
    static constexpr std::array<std::string_view, 4> kNerelLayers = {"nerel_body_0", "nerel_hand_0",
                                                                     "nerel_mouse_0", "nerel_eye_0"};
    static constexpr std::string_view kNerelBlush = "red_0";
    static constexpr size_t kTavrinCodeLength = 5;
    static constexpr size_t kNerelCodeLength = 6;

    std::array<engine::Ref<engine::GameObject>, kLayers> parts;
    engine::Ref<engine::GameObject> sd_Parts;
    // The code of the motion applied last.
    std::string motionValue;

    // By the active scene. "Lobby": the character's full motion sets the layers (a code of the wrong
    // length only sets motionValue); "Game": its portrait motion sets the portrait; elsewhere nothing.
    // A motion the character lacks changes nothing; another character logs "Invalid Character" in the
    // lobby.
    void ChangeMotion(const std::string& character, const std::string& motion);
    // The default look by the active scene: layers 0..3 on their first texture ("..._01"), the fifth
    // hidden (Tavrin's layers shown again); the portrait "sd_m01" or "sd_w01".
    void ResetMotion(const std::string& character);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    void SetLayer(int layer, std::string_view prefix, char c);
};
