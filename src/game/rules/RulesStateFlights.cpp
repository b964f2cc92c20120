// The collect flights: a destroyed mission item sends a copy of its goal icon from where it was to the
// goal on the display; the arrival lowers the goal's shown count and checks the missions again.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/core/GameManager.h"
#include "game/rules/RulesState.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/UISprite.h"

namespace {
constexpr const char* kIconTemplate = "Prefabs/Effect/MissionBlockEffect";
}

// Makes sure the ring holds kMissionBlockEffectCount live icons. A full ring returns at once, so
// this may be called before each flight; one lost icon is enough to have the whole ring built
// anew.
void RulesState::BuildMissionBlockEffects(bool fromTemplate) {
    bool whole = MissionBlockEffectList.GetCount() == kMissionBlockEffectCount;
    for (const auto& icon : MissionBlockEffectList.mDataList) whole = whole && icon.Get();
    if (whole) return;
    GameManager& gm = Hub();
    engine::GameObject* holder = gm.mPoolMissionBlockList.Get();
    if (!holder) holder = engine::GameObject::Create("MissionBlock");
    if (fromTemplate && !engine::Resources::Exists(kIconTemplate)) {
        engine::LogError(std::string("collect flights: no \"") + kIconTemplate + "\", plain icons");
        fromTemplate = false;
    }
    MissionBlockEffectList = RingBuffer<CBezierCurve>();
    for (int i = 0; i < kMissionBlockEffectCount; ++i) {
        engine::GameObject* o =
            fromTemplate ? engine::GameObject::Instantiate(kIconTemplate, holder) : nullptr;
        if (!o) {
            // Without the template the flights still fly and land, on plain icons.
            fromTemplate = false;
            // Clearing fromTemplate after one failed copy makes the remaining icons plain too,
            // instead of trying the template again for each.
            o = engine::GameObject::Create("MissionBlockEffect", holder);
        }
        if (!o->GetComponent<engine::ui::UISprite>()) o->AddComponent<engine::ui::UISprite>();
        auto* curve = o->GetComponent<CBezierCurve>();
        if (!curve) curve = o->AddComponent<CBezierCurve>();
        o->SetActive(false);
        MissionBlockEffectList.Add(curve);
    }
}

void RulesState::OffMissionBlockEffects() {
    for (const auto& ref : MissionBlockEffectList.mDataList) {
        CBezierCurve* icon = ref.Get();
        if (!icon) continue;
        // The flag goes down first: the swell's completion starts the move just for an icon that
        // is still flying, so a late one does nothing here.
        icon->mbFlying = false;
        icon->EndMove();
        icon->GetGameObject()->SetActive(false);
    }
}

void RulesState::CheckMissionBlockEffect(MissionType _missionType, BlockType _blockType, TileType _paintType,
                                         const engine::Vector3& _position) {
    // A flight with a block type finds its goal by that type, one without by the mission type. A
    // negative slot means the stage has no such goal, and nothing flies.
    const int slot = _blockType == BlockType::None ? Hub().GetMissionIndexByMissionType(_missionType)
                                                   : GetMissionIndexByBlockType(_blockType);
    if (slot < 0) return;
    MissionBlockData data;
    data.missionIndex_ = slot;
    data.missionType_ = _missionType;
    const bool byBlock = _missionType == MissionType::Block || _missionType == MissionType::DisColor;
    data.blocktype_ = byBlock ? _blockType : BlockType::Random;
    data.painttype_ = _missionType == MissionType::Painting ? _paintType : TileType::None;
    data.from_ = _position;
    data.dest_ = Hub().Hud().GetGoalPositionByMissionIndex(slot);
    AddMissionBlockEffect(data);
}

void RulesState::AddMissionBlockEffect(const MissionBlockData& _data) {
    if (mbAllBlockCreateCheck) return;
    // For these two mission types a goal already met gets no further flight.
    if ((_data.missionType_ == MissionType::Bag || _data.missionType_ == MissionType::Bubble) &&
        CheckMission(_data.missionIndex_) == Ret_Mission::Clear)
        return;
    BuildMissionBlockEffects(false);  // built while the game loads; plain icons where it did not
    CBezierCurve* icon = MissionBlockEffectList.Get();
    if (!icon) return;
    // The ring has come round to an icon still in the air: its count lands now, not never.
    icon->ArriveNow();
    if (mbAllBlockCreateCheck) return;  // that arrival met the last mission
    engine::GameObject* o = icon->GetGameObject();
    // The icon is reused, so tweens left from its last flight must end before position and scale
    // are set, or they would go on changing them.
    engine::tween::TweenManager::Instance().Kill(o);
    o->SetWorldPosition(_data.from_);
    o->SetLocalScale(engine::Vector3::One());
    o->SetActive(true);
    auto* sprite = o->GetComponent<engine::ui::UISprite>();
    if (sprite) {
        sprite->SetSpriteName(GetMissionIconSprite(_data.missionType_));
        sprite->SetAlpha(0.0f);
    }
    icon->MemMissionIndex = _data.missionIndex_;
    icon->P1 = _data.from_;
    icon->P2 = engine::Vector3(-0.1f, 0.1f, 0.0f);
    icon->P3 = _data.dest_;
    // Set before the swell is made, because its completion tests this flag.
    icon->mbFlying = true;

    GameManager& gm = Hub();
    auto& tweens = engine::tween::TweenManager::Instance();
    // The callbacks hold a reference they test on each call, so a sprite that goes away during the
    // fade is left alone.
    engine::Ref<engine::ui::UISprite> fade(sprite);
    gm.mStageTimers.Own(tweens.To<float>([fade] { return fade ? fade->color.a : 1.0f; },
                                         [fade](const float& a) {
                                             if (fade) fade->SetAlpha(a);
                                         },
                                         1.0f, 0.6f));
    engine::Ref<CBezierCurve> flight(icon);
    // The icon swells to double size in 0.2 seconds and then moves off. The 0.6 second fade starts
    // at the same time, so it runs on for 0.4 seconds into the flight.
    auto swell = engine::tween::TransformTweens::Scale(o, engine::Vector3(2.0f, 2.0f, 2.0f), 0.2f);
    if (swell) {
        swell->OnComplete([flight] {
            if (CBezierCurve* f = flight.Get(); f && f->mbFlying) f->MoveStart();
        });
        gm.mStageTimers.Own(swell);
    } else {
        // With no swell there is no completion to start the move, so it starts here; otherwise the
        // icon would hang where it is and its count would not land.
        icon->MoveStart();
    }
}
