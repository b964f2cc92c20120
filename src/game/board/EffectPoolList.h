#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The pool list on the persistent object "PoolList": the templates of the pooled block and blast
// objects and the object lists whose sprites the pool builder reads, all set in the title scene.
class EffectPoolList : public engine::Component {
  public:
    std::string oBlockPrefab;
    std::string oPangBlockPrefab;
    std::string oPangBlock2Prefab;
    std::string oPangBombPrefab;
    std::string oPangBomb2Prefab;
    std::string oPangBombEffect;
    std::vector<engine::Ref<engine::GameObject>> oPangFrameArray;
    std::vector<engine::Ref<engine::GameObject>> ShineBlock;
    std::vector<engine::Ref<engine::GameObject>> Blocker_Sprite;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
