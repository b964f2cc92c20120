/*
 * Fills one chapter row from indexNo and the manager's current chapter; indexNo must be set before
 * SettingItem runs, and the call repeated when the chapter advances.
 */
#include "game/lobby/ScrollObject.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"

void ScrollObject::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "ChapterName_Label", ChapterName_Label);
    ctx.Bind(def, "TitleName_Label", TitleName_Label);
    ctx.Bind(def, "ChapterImg_On", ChapterImg_On);
    ctx.Bind(def, "ChapterImg_Off", ChapterImg_Off);
}

void ScrollObject::SettingItem() {
    const GameManager* gm = GameManager::Instance();
    // With the story at chapter 2, rows 1 and 2 are open and row 3 is locked. Without a manager
    // every row is locked.
    const bool locked = !gm || gm->Int_ChapterNumber() < indexNo;
    if (auto* collider = GetGameObject()->GetComponent<engine::ui::BoxCollider>())
        collider->SetEnabled(!locked);
    if (auto* on = ChapterImg_On.Get()) on->SetActive(!locked);
    if (auto* off = ChapterImg_Off.Get()) off->SetActive(locked);
    if (auto* name = ChapterName_Label.Get())
        name->SetText(locked ? " ? ? ? " : LM::GetMsg("ChapterName_" + std::to_string(indexNo)));
    // The title with the chapter number shows even on a locked row; only the name is hidden.
    if (auto* title = TitleName_Label.Get())
        title->SetText(LM::GetMsg("Lobby_Chapter") + std::to_string(indexNo));
}
