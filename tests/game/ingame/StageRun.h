#pragma once
// StageRun: the whole game started in-process with --stage N (testsupport::GameRun): the title, its
// start button pressed, the lobby, then stage N loaded as the start popup loads it; run until the stage
// screen has set the stage up, or until the mission banner has gone and the curtain is up.
//
//   StageRun stage(1);
//   ASSERT_TRUE(stage.Start());
//   ASSERT_TRUE(stage.ToPlay());
//   FieldUI* field = stage.Field();
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Singleton.h"
#include "engine/Random.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "support/GameRun.h"

struct StageRun {
    explicit StageRun(int stage, uint64_t seed = 7, nlohmann::json patch = nlohmann::json::object(),
                      bool autoplay = false)
        : run(std::move(patch), seed, "", stage, autoplay) {}

    testsupport::GameRun run;

    bool Start() { return run.Start(); }
    GameManager* Hub() const { return engine::Registered<GameManager>::Get(); }
    FieldUI* Field() const {
        GameManager* gm = Hub();
        return gm ? gm->mFieldUI.Get() : nullptr;
    }
    bool CurtainDown() const {
        const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
        return !curtain || !curtain->isLoading;
    }
    // The stage screen has set its stage up (the board is built).
    bool ToStage(int64_t maxFrames = 60 * 40) {
        return run->RunUntil(
            [this] {
                GameManager* gm = Hub();
                return Field() && gm->mSceneType == SceneType::Game && !gm->mBlockDataList.empty();
            },
            maxFrames);
    }
    // Every stage tutorial counted as seen (before the stage starts): the stage opens with its intro.
    // The stored write draws from the shared generator; it is put back, so the stage deals its board as
    // it would with no tutorial stored.
    void SeeTutorials() {
        GameManager* gm = GameManager::Instance();
        if (!gm) ADD_FAILURE() << "no game manager to mark the tutorials seen on";
        const engine::Rng saved = engine::Random::Shared();
        if (gm) gm->SetTutorialLook("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        engine::Random::Shared() = saved;
    }
    // The stage's tutorial, when it shows, once its first pass has begun (nullptr: none showed).
    TutorialPopupUI* ToTutorial(int64_t maxFrames = 60 * 2) {
        GameManager* gm = Hub();
        engine::GameObject* popup = gm ? gm->mTutorialPopUp.Get() : nullptr;
        auto* ui = popup ? popup->GetComponent<TutorialPopupUI>() : nullptr;
        if (!ui) return nullptr;
        if (!run->RunUntil([&] { return popup->ActiveInHierarchy() && ui->Passes() >= 1; }, maxFrames))
            return nullptr;
        return ui;
    }
    // The mission banner has gone and the curtain is up: the boosts' turn. A stage tutorial on the way
    // is closed with its OK as a player would.
    bool ToPlay(int64_t maxFrames = 60 * 40) {
        if (!ToStage(maxFrames)) return false;
        if (!Field()->bShowMission)
            if (TutorialPopupUI* tutorial = ToTutorial())
                run->Click(tutorial->GetGameObject()->Find("Popup/BtnCheck"));
        return run->RunUntil([this] { return !Field()->bShowMission && CurtainDown(); }, 60 * 10);
    }
};
