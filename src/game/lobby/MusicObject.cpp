/*
 * Shows the state of one music room track button through its lock, the lock's label and three play
 * marks. The state lives in the objects' active flags, so isLock_Music reads the lock object and
 * SetOn_Off yields to an active Play_Bgm. SelectorPosition, which sets a marker to a track's
 * height, is defined here too.
 */
#include "game/lobby/MusicObject.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/data/LM.h"
#include "game/lobby/BgmSeletMoveAndMusicPlay.h"
#include "ui/UILabel.h"

void MusicObject::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "Lock", Lock);
    ctx.Bind(def, "play_on", play_on);
    ctx.Bind(def, "play_off", play_off);
    ctx.Bind(def, "Play_Bgm", Play_Bgm);
}

void MusicObject::MusicLock(const std::string& sLock, int num, bool Locktrue) {
    engine::GameObject* lock = Lock.Get();
    if (!lock) return;
    lock->SetActive(Locktrue);
    // The lock is already switched by now, so a missing label costs only the text.
    engine::GameObject* label = lock->FindChild("Label");
    auto* l = label ? label->GetComponent<engine::ui::UILabel>() : nullptr;
    if (!l) return;
    l->SetText(Locktrue && num != 0 ? LM::GetMsg("Lobby_Chapter") + " " + std::to_string(num) + " " + sLock
                                    : sLock);
}

void MusicObject::SetOn_Off(bool OnTrue) {
    if (Play_Bgm && Play_Bgm->ActiveSelf()) return;
    // play_off is the object shown while OnTrue holds, play_on the one shown otherwise.
    if (play_off) play_off->SetActive(OnTrue);
    if (play_on) play_on->SetActive(!OnTrue);
}

void MusicObject::SetOn_BgmChange(bool OnTrue) {
    if (play_on) play_on->SetActive(!OnTrue);
    if (play_off) play_off->SetActive(false);
    if (Play_Bgm) Play_Bgm->SetActive(OnTrue);
}

// A button without a bound Lock counts as open.
bool MusicObject::isLock_Music() const {
    return Lock && Lock->ActiveSelf();
}

// Only the height is taken over; the marker keeps its own x and z and is switched on if it was
// hidden.
void BgmSeletMoveAndMusicPlay::SelectorPosition(float /*x*/, float y, float /*z*/, int /*MusicNumber*/) {
    engine::GameObject* self = GetGameObject();
    self->SetActive(true);
    engine::Vector3 at = self->WorldPosition();
    at.y = y;
    self->SetWorldPosition(at);
}
