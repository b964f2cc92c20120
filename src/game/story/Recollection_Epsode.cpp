/*
 * Keeps one chapter entry's lock cover, play mark and texts in line with its chapter number.
 * SetEpsodeBlind stores the number but writes no text, so changeLocal has to run after it for the
 * name and lock texts to match.
 */
#include "game/story/Recollection_Epsode.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/data/LM.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
void SetLabel(GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::ui::UILabel>() : nullptr) label->SetText(text);
}
}  // namespace

void Recollection_Epsode::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "Blind", Blind);
    ctx.Bind(def, "PlayBtn", PlayBtn);
}

void Recollection_Epsode::SetEpsodeBlind(bool EpsodeC, int StageNumber) {
    Epsode_Clear = EpsodeC;
    if (GameObject* blind = Blind.Get()) blind->SetActive(!EpsodeC);
    Index = StageNumber;
    ClickThis(false);
}

void Recollection_Epsode::changeLocal() {
    if (Index == 0) return;
    SetLabel(GetGameObject()->Find("cover/Label"), LM::GetMsg("ChapterName_" + std::to_string(Index)));
    GameObject* blind = Blind.Get();
    if (!blind) return;
    // The stage shown is the chapter times 100, so chapter 3 reads "300 ". Without a cover only
    // the lock texts are skipped; the name is already set.
    SetLabel(blind->FindChild("count"), std::to_string(Index * 100) + " ");
    SetLabel(blind->FindChild("Label"), LM::GetMsg("Panel_ReCollection_Lock"));
}

void Recollection_Epsode::ClickThis(bool ClickTrue) {
    if (auto* mark = PlayBtn.Get()) mark->SetSpriteName(ClickTrue ? kPlayOn : kPlayOff);
}
