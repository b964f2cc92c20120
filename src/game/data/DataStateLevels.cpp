// The game manager's level tables and the stages' clear gift flags.
#include <string>

#include "engine/Log.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/StageProgressStore.h"
#include "game/data/StageTable.h"
#include "game/data/TextAsset.h"

bool DataState::LoadLevelTables(StageProgressStore& store) {
    // One load: the cell files' folder is looked at once, each file's own stamp every time.
    const TextAsset::FolderScope oneLoad;
    mStageTable.reset();  // it refers to the map table
    // The stage table checks its map names against the map table, so the map table comes first.
    mMapTable = std::make_unique<MapTable>();
    const bool mapsOk = mMapTable->LoadFile(TextAsset::Load("Table/MapData_Kor"));
    // Until the stage rows are read there are no stages (a table that cannot be read leaves none).
    miMaxStageNo = 0;
    StageStarCount.clear();
    StageClearBool.clear();
    mStageTable = std::make_unique<StageTable>(
        *mMapTable, StageTable::Targets{store, miMaxStageNo, StageStarCount, StageClearBool});
    const bool stagesOk = mStageTable->LoadFile(TextAsset::Load("Table/StageData_Kor"));
    return mapsOk && stagesOk;
}

void DataState::SetStageClear(int stage, int value, StageProgressStore& store) {
    if (stage < 1 || stage > static_cast<int>(StageClearBool.size())) {
        engine::LogError("stage clear flag: there is no stage " + std::to_string(stage));
        return;
    }
    StageClearBool[static_cast<size_t>(stage - 1)] = std::to_string(value);
    store.SetClearFlag(stage, value);
}

void DataState::SetStageBestStars(int stage, int stars, StageProgressStore& store) {
    StageData* row = mStageTable ? mStageTable->Get(stage) : nullptr;
    if (!row || stage > static_cast<int>(StageStarCount.size())) {
        engine::LogError("stage stars: there is no stage " + std::to_string(stage));
        return;
    }
    row->miStarNum = stars;
    StageStarCount[static_cast<size_t>(stage - 1)] = std::to_string(stars);
    store.SetStars(stage, stars);
}
