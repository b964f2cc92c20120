#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/board/EffectPoolList.h"
#include "game/core/FPSDisplay.h"
#include "game/core/FakeLoading.h"
#include "game/core/FakeTitleUI.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/FieldUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/RecollectionTextureLoader.h"

void RegisterGameComponents() {
    using R = engine::ComponentRegistry;
    // core
    R::Register<GameManager>("GameManager");
    R::Register<FakeLoading>("FakeLoading");
    R::Register<FPSDisplay>("FPSDisplay");
    R::Register<FakeTitleUI>("FakeTitleUI");
    // data
    R::Register<TableReader>("TableReader");
    // board
    R::Register<EffectPoolList>("EffectPoolList");
    // ingame
    R::Register<FieldUI>("FieldUI");
    // story
    R::Register<RecollectionTextureLoader>("RecollectionTextureLoader");
    // lobby
    R::Register<LobbyUI>("LobbyUI");
}
