#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/QuitPopupUI.h"

void RegisterGameComponents() {
    using R = engine::ComponentRegistry;
    // core
    R::Register<GameManager>("GameManager");
    // data
    R::Register<TableReader>("TableReader");
    // ingame
    R::Register<QuitPopupUI>("QuitPopupUI");
    R::Register<MsgPopupUI>("MsgPopupUI");
    R::Register<ExitPopupUI>("ExitPopupUI");
}
