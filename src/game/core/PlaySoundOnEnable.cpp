/*
 * Starts the configured music and voice whenever the object is enabled; an empty key skips its
 * sound, and so does a missing loader or voice manager.
 */
#include "game/core/PlaySoundOnEnable.h"

#include "engine/TemplateContext.h"
#include "game/core/BgmLoader.h"
#include "game/core/VoiceManager.h"

void PlaySoundOnEnable::OnEnable() {
    if (!music.empty())
        if (BgmLoader* bgm = BgmLoader::Instance()) bgm->PlayMusic(music);
    if (!voice.empty())
        if (VoiceManager* voices = VoiceManager::Instance()) voices->Play_Voice(voice, 1.0f);
}

void PlaySoundOnEnable::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Read(def, "music", music);
    ctx.Read(def, "voice", voice);
}
