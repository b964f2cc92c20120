#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The pool list on the persistent object "PoolList": the templates of the pooled block and blast
// objects and the object lists whose sprites the pool builder reads (Prefabs/Pool/PoolList holds one).
// The templates name no BlockData or PangBlock: the pool builder adds them.
class EffectPoolList : public engine::Component {
  public:
    std::string oBlockPrefab = "Prefabs/Block/Block";
    std::string oPangBlockPrefab = "Prefabs/Block/PangBlock";    // line-bomb projectile
    std::string oPangBlock2Prefab = "Prefabs/Block/PangBlock2";  // line and bomb combination
    std::string oPangBombPrefab = "Prefabs/Block/PangBomb";      // bomb blast
    std::string oPangBomb2Prefab = "Prefabs/Block/PangBomb2";    // two-bomb blast
    std::string oPangBombEffect;
    // The line bombs' and the colour bomb's frame animations: 0 and 1 blue, 2 and 3 green, 4 and 5
    // orange, 6 and 7 purple, 8 and 9 red, 10 and 11 yellow (even horizontal, odd vertical), 12 the
    // colour bomb. Then the blocks' shine (blue, green, orange, purple, red, yellow) and the bubble
    // growths' animations (level 1, level 2).
    std::vector<engine::Ref<engine::GameObject>> oPangFrameArray;
    std::vector<engine::Ref<engine::GameObject>> ShineBlock;
    std::vector<engine::Ref<engine::GameObject>> Blocker_Sprite;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
