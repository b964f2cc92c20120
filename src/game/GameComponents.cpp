#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/board/EffectPoolList.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"

void RegisterGameComponents() {
    using R = engine::ComponentRegistry;
    // core
    R::Register<GameManager>("GameManager");
    // data
    R::Register<TableReader>("TableReader");
    // board
    R::Register<EffectPoolList>("EffectPoolList");
}
