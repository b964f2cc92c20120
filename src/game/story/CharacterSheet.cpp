/*
 * Fills a sheet of cells, one per configured motion, with both characters' pictures. Start first
 * makes sure the loader has motions, reading the two tables itself when both full maps are empty,
 * then points a temporary IllustLayers at each cell's layer objects and has it compose the
 * pictures.
 */
#include "game/story/CharacterSheet.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/data/CharacterMotionTable.h"
#include "game/data/TextAsset.h"
#include "game/story/ChMotionTextureLoader.h"
#include "game/story/IllustLayers.h"

void CharacterSheet::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Read(def, "motions", motions);
}

void CharacterSheet::Start() {
    static const char* const kLayers[] = {"Body", "Hand", "Mouth", "Eye", "Fifth"};
    // Shown on its own (no loading screen ran), the sheet reads the motion tables itself.
    ChMotionTextureLoader* loader = ChMotionTextureLoader::Instance();
    if (loader && loader->tavrin_Dic().empty() && loader->nerel_Dic().empty()) {
        CharacterMotionTable tavrin, nerel;
        const bool read = tavrin.LoadFile(TextAsset::Load("Table/MotionTable_Tavrin")) &&
                          nerel.LoadFile(TextAsset::Load("Table/MotionTable_Nerel"));
        // The second table is not tried once the first fails, and a failure does not end Start:
        // SettingMotion still replaces the loader's maps with whatever the two tables hold.
        if (!read) engine::LogError("character sheet: " + tavrin.LoadError() + nerel.LoadError());
        loader->SettingMotion(tavrin, nerel);
        engine::LogDebug("character sheet: the motions read from their tables");
    }
    for (size_t i = 0; i < motions.size(); ++i) {
        engine::GameObject* cell = GetGameObject()->Find("Motion" + std::to_string(i));
        if (!cell) {
            engine::LogError("character sheet: no \"Motion" + std::to_string(i) + "\" for " + motions[i]);
            continue;
        }
        IllustLayers illust;
        // The left array's size drives the loop, so illust_right must be as long and kLayers must
        // have a name for each index.
        for (size_t k = 0; k < illust.illust_left.size(); ++k) {
            illust.illust_left[k] = engine::Ref(cell->Find(std::string("Tavrin/") + kLayers[k]));
            illust.illust_right[k] = engine::Ref(cell->Find(std::string("Nerel/") + kLayers[k]));
        }
        illust.GetIllust("Tavrin", motions[i], 1.0f, "255,255,255");
        illust.GetIllust("Nerel", motions[i], 1.0f, "255,255,255");
    }
}
