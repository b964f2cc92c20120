// The openers of the skill and boost shops.
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/ingame/BtnSkill.h"
#include "game/lobby/BoostShopPopupUI.h"
#include "game/lobby/SkillShopPopupUI.h"

// Opens the skill and boost shops; the skill is turned into a plain number and checked before a
// popup is made, and both then get the focus.
void PopupState::ShowSkillShopPopup(BtnSkill eBtnSkill, int iCount, int iNum) {
    const int skill = static_cast<int>(eBtnSkill);
    // Valid skills are 0 to 3, so 4 logs an error and opens nothing.
    if (skill < 0 || skill > 3) {
        engine::LogError("ShowSkillShopPopup: no skill " + std::to_string(skill));
        return;
    }
    auto* popup = InstantiatePopup<SkillShopPopupUI>("ShowSkillShopPopup");
    if (!popup) return;
    popup->Show(skill, iCount, iNum);
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowBoostShopPopup(int BoostIndex) {
    auto* popup = InstantiatePopup<BoostShopPopupUI>("ShowBoostShopPopup");
    if (!popup) return;
    popup->Show(BoostIndex);
    PushUIFocus(popup->GetGameObject());
}
