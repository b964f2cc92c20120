#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/core/HubPart.h"
#include "game/core/SceneType.h"

class EffectPoolList;
class LobbyUI;

// The application core's share of the game manager: the scene and start-up state and the persistent
// roots bound while loading. The scene flow is in GameManagerScenes.cpp.
class CoreState : public HubPart<CoreState> {
  public:
    // False from Init until the title screen starts (or ApplicationStart redirected a cold start).
    bool mbApplicationStart = false;
    SceneType mSceneType = SceneType::FakeTitle;
    // The three message tables are loaded (LoadData).
    bool CompliteLoad = false;
    // The block pools are built (the board's pool build).
    bool mbPreLoadBlockComplete = false;
    // Cleared when the title starts; the lobby sets and reads it.
    bool isDialog = false;

    // The persistent roots ("Popup Root", "Loading Root", "PoolList"), bound by InitLodding.
    engine::Ref<engine::GameObject> mPopupRoot;
    engine::Ref<engine::GameObject> mLoadingRoot;
    engine::Ref<engine::GameObject> mPoolList;
    engine::Ref<EffectPoolList> mEffectPoolList;
    // The children of "PoolList" that parent each kind of pooled object.
    engine::Ref<engine::GameObject> mPoolBlockList;         // "Block"
    engine::Ref<engine::GameObject> mPoolPangBlockList;     // "PangBlock"
    engine::Ref<engine::GameObject> mPoolEffectList;        // "Effect"
    engine::Ref<engine::GameObject> mPoolMissionBlockList;  // "MissionBlock"
    engine::Ref<engine::GameObject> mPoolColorBombBeam;     // "ColorBombBeam"
    engine::Ref<engine::GameObject> mPoolItemEffectList;    // "ItemEffect"
    engine::Ref<engine::GameObject> mPoolBubbleEffectList;  // "BubbleMoveEffect"

    // The lobby screen at "UI Root/LobbyUI", found by InitLobby.
    engine::Ref<LobbyUI> mLobbyUI;
};
