/*
 * Turns a character and a motion name into textures and visibility on the picture's layers. The
 * loader's tables translate the name into a short code, and each character of a lobby code drives
 * one layer, while a stage code completes a single portrait name. The active scene decides which
 * of the two happens, and without a loader neither does. Configure has to bind the layers first.
 */
#include "game/story/ChMotionController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TemplateContext.h"
#include "game/core/CoreState.h"
#include "game/story/ChMotionTextureLoader.h"

namespace {

void SetShown(engine::GameObject* layer, bool shown) {
    if (layer && layer->ActiveSelf() != shown) layer->SetActive(shown);
}

// A missing layer does not count as hidden, so ChangeMotion leaves an unbound fifth layer alone.
bool Hidden(engine::GameObject* layer) {
    return layer && !layer->ActiveSelf();
}

}  // namespace

void ChMotionController::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    std::vector<engine::GameObject*> layers;
    if (ctx.BindList(def, "parts", layers)) {
        // A wrong number of layers is reported, yet as many as fit are still bound; the rest keep
        // their empty references.
        if (layers.size() != parts.size())
            ctx.Error("field \"parts\": " + std::to_string(layers.size()) + " layers, a picture has " +
                      std::to_string(parts.size()));
        for (size_t i = 0; i < parts.size() && i < layers.size(); ++i) parts[i] = engine::Ref(layers[i]);
    }
    ctx.Bind(def, "sd_Parts", sd_Parts);
}

void ChMotionController::SetLayer(int layer, std::string_view prefix, char c) {
    if (ChMotionTextureLoader* loader = ChMotionTextureLoader::Instance())
        loader->SetTexture(parts[static_cast<size_t>(layer)].Get(), std::string(prefix) + c);
}

void ChMotionController::ChangeMotion(const std::string& character, const std::string& motion) {
    ChMotionTextureLoader* loader = ChMotionTextureLoader::Instance();
    if (!loader) return;
    const std::string scene = engine::SceneManager::GetActiveSceneName();
    if (scene == CoreState::kLobby) {
        const bool tavrin = character == "tavrin";
        if (!tavrin && character != "nerel") {
            engine::LogWarning("Invalid Character");
            return;
        }
        const auto& motions = tavrin ? loader->tavrin_Dic() : loader->nerel_Dic();
        auto it = motions.find(motion);
        if (it == motions.end()) return;
        motionValue = it->second;
        const std::string& code = motionValue;
        // The length is checked before any character is read, which keeps code[4], and code[5] for
        // Nerel, within the string. motionValue already holds the new code by then.
        if (code.size() != (tavrin ? kTavrinCodeLength : kNerelCodeLength)) return;
        const auto& names = tavrin ? kTavrinLayers : kNerelLayers;
        for (int i = 0; i < 4; ++i) {
            // Tavrin's "0" hides a layer; Nerel's names her "..._00" picture.
            if (tavrin && code[static_cast<size_t>(i)] == '0')
                SetShown(parts[static_cast<size_t>(i)].Get(), false);
            else
                SetLayer(i, names[static_cast<size_t>(i)], code[static_cast<size_t>(i)]);
        }
        engine::GameObject* fifth = parts[4].Get();
        // A Nerel code "121213" sets layers 0..3 to 1, 2, 1, 2, and shows the fifth with "red_03".
        // The blush picture is set only when the layer was hidden, so one already showing keeps
        // its texture. A character other than '0' or '1' here leaves the layer as it is.
        if (code[4] == '0') {
            SetShown(fifth, false);
        } else if (code[4] == '1' && Hidden(fifth)) {
            if (!tavrin) SetLayer(4, kNerelBlush, code[5]);
            SetShown(fifth, true);
        }
    } else if (scene == CoreState::kGame) {
        const bool tavrin = character == "tavrin";
        if (!tavrin && character != "nerel") return;
        const auto& motions = tavrin ? loader->tavrin_sd_Dic() : loader->nerel_sd_Dic();
        auto it = motions.find(motion);
        if (it == motions.end()) return;
        motionValue = it->second;
        // An empty code leaves the portrait unchanged; "02" for Tavrin gives "sd_m02".
        if (!motionValue.empty())
            loader->SetTexture(sd_Parts.Get(), (tavrin ? "sd_m" : "sd_w") + motionValue);
    }
}

void ChMotionController::ResetMotion(const std::string& character) {
    ChMotionTextureLoader* loader = ChMotionTextureLoader::Instance();
    if (!loader) return;
    const std::string scene = engine::SceneManager::GetActiveSceneName();
    if (scene == CoreState::kLobby) {
        const bool tavrin = character == "tavrin";
        if (!tavrin && character != "nerel") {
            engine::LogWarning("Invalid Character");
            return;
        }
        const auto& names = tavrin ? kTavrinLayers : kNerelLayers;
        for (int i = 0; i < 4; ++i) {
            // A '0' in an earlier code may have hidden any of Tavrin's four layers, so they are
            // shown again before the default texture is set.
            if (tavrin) SetShown(parts[static_cast<size_t>(i)].Get(), true);
            SetLayer(i, names[static_cast<size_t>(i)], '1');
        }
        SetShown(parts[4].Get(), false);
    } else if (scene == CoreState::kGame) {
        if (character == "tavrin")
            loader->SetTexture(sd_Parts.Get(), "sd_m01");
        else if (character == "nerel")
            loader->SetTexture(sd_Parts.Get(), "sd_w01");
    }
}
