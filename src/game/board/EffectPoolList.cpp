/*
 * Fills the pool list's template names and object lists from a JSON definition. Configure reads
 * the names directly and sends the three object lists through BindList, which turns scene paths
 * into object references.
 */
#include "game/board/EffectPoolList.h"

#include "engine/TemplateContext.h"

namespace {
void BindList(const nlohmann::json& def, engine::TemplateContext& ctx, const char* key,
              std::vector<engine::Ref<engine::GameObject>>& out) {
    std::vector<std::string> paths;
    // When the read fails, the list keeps what it held.
    if (!ctx.Read(def, key, paths)) return;
    // Replaces the earlier entries, so configuring again does not append to them.
    out.clear();
    for (const auto& path : paths) {
        engine::GameObject* o = ctx.Resolve(path);
        if (!o) ctx.Error(std::string(key) + ": no object at \"" + path + "\"");
        // An unresolved path still takes a place as a null reference, because the entries are told
        // apart by index: dropping entry 3 of oPangFrameArray would shift every later animation by
        // one.
        out.emplace_back(o);
    }
}
}  // namespace

void EffectPoolList::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Read(def, "oBlockPrefab", oBlockPrefab);
    ctx.Read(def, "oPangBlockPrefab", oPangBlockPrefab);
    ctx.Read(def, "oPangBlock2Prefab", oPangBlock2Prefab);
    ctx.Read(def, "oPangBombPrefab", oPangBombPrefab);
    ctx.Read(def, "oPangBomb2Prefab", oPangBomb2Prefab);
    ctx.Read(def, "oPangBombEffect", oPangBombEffect);
    BindList(def, ctx, "oPangFrameArray", oPangFrameArray);
    BindList(def, ctx, "ShineBlock", ShineBlock);
    BindList(def, ctx, "Blocker_Sprite", Blocker_Sprite);
}
