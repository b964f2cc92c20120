/*
 * Fills one chapter banner from its record and passes its tap on to the chapter selector.
 * UpdateData stores the chapter number, which the tap handler reads later through Click, so a
 * banner filled again opens its new chapter. Two separate tests shape the look: the chapter
 * reached decides the front picture and the collider, while the cleared level decides whether name
 * and stars are revealed.
 */
#include "game/lobby/EpisodeBennerVer.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/StageSellect.h"
#include "ui/BoxCollider.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

void EpisodeBennerVer::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "ChapterFront", ChapterFront);
    ctx.Bind(def, "ChapterBack", ChapterBack);
    ctx.Bind(def, "StarLabel", StarLabel);
    ctx.Bind(def, "ChapterLabel", ChapterLabel);
    ctx.Bind(def, "ChatperNameLabel", ChatperNameLabel);
    ctx.Bind(def, "StarCount", StarCount);
    ctx.Bind(def, "OverHere", OverHere);
    ctx.Bind(def, "coll", coll);
}

// Without a game manager nothing changes, not even EpisodeIndex.
void EpisodeBennerVer::UpdateData(const EpisodeBennerDataVer& data) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    EpisodeIndex = data.Episode_index;
    const auto& totals = gm->StarTotal_100Stage;
    // Only the 30 chapters of the totals have one.
    const bool counted = EpisodeIndex >= 1 && EpisodeIndex <= static_cast<int>(totals.size());
    if (!counted)
        engine::LogError("EpisodeBennerVer: chapter " + std::to_string(EpisodeIndex) + " has no star total");
    // Switched on at each fill, because an earlier fill may have hidden it for an unrevealed
    // chapter.
    if (auto* o = StarCount.Get()) o->SetActive(true);
    // The totals count from 0 and chapters from 1: chapter 3 reads totals[2]. A chapter outside
    // the totals shows " X 0".
    if (auto* l = StarLabel.Get())
        l->SetText(" X " + std::to_string(counted ? totals[static_cast<size_t>(EpisodeIndex - 1)] : 0));
    if (auto* o = OverHere.Get()) o->SetActive(false);
    char name[32];
    // Chapter 7 gives "chapter_07" for the front and "chapter_07_off" for the back.
    std::snprintf(name, sizeof name, "chapter_%02d", EpisodeIndex);
    if (auto* s = ChapterFront.Get()) s->SetSpriteName(name);
    if (auto* s = ChapterBack.Get()) s->SetSpriteName(std::string(name) + "_off");
    const bool locked = gm->Int_ChapterNumber() < EpisodeIndex;
    if (auto* o = coll.Get()) {
        if (auto* c = o->GetComponent<engine::ui::BoxCollider>()) c->SetEnabled(!locked);
        engine::Ref<EpisodeBennerVer> me(this);
        // Whether the lobby takes taps is asked at the tap, not at the fill, since it can change
        // in between.
        engine::ui::UIEventListener::Get(o)->onClick = [me](engine::GameObject*) {
            if (EpisodeBennerVer* self = me.Get(); self && LobbyUI::TakesTaps()) self->Click();
        };
    }
    if (auto* s = ChapterFront.Get()) s->GetGameObject()->SetActive(!locked);
    const std::string chapter = std::to_string(EpisodeIndex);
    if (auto* l = ChapterLabel.Get()) l->SetText(LM::GetMsg("Lobby_Chapter") + chapter);
    if (auto* l = ChatperNameLabel.Get()) l->SetText(LM::GetMsg("ChapterName_" + chapter));
    // The division drops the remainder. With a clear level of 250 it gives 2, so chapter 3 (2 < 2
    // is false) keeps its name and chapter 4 (2 < 3) shows question marks and no stars.
    if (gm->iClearLevel() / 100 < EpisodeIndex - 1) {
        if (auto* l = ChatperNameLabel.Get()) l->SetText("? ? ?");
        if (auto* o = StarCount.Get()) o->SetActive(false);
    }
}

void EpisodeBennerVer::Click() {
    const GameManager* gm = GameManager::Instance();
    engine::GameObject* holder = gm && gm->mLobbyUI.Get() ? gm->mLobbyUI->mListObj.Get() : nullptr;
    if (StageSellect* selector = holder ? holder->GetComponent<StageSellect>() : nullptr)
        selector->OnStageClick(EpisodeIndex);
}
