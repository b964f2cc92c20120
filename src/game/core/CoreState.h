#pragma once
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/core/HubPart.h"
#include "game/core/SceneType.h"

class EffectPoolList;

// The application core's share of the game manager: the scene and start-up state and the persistent
// roots bound while loading. The scene flow is in CoreStateScenes.cpp.
class CoreState : public HubPart<CoreState> {
  public:
    // False from Init until the title screen starts (or ApplicationStart redirected a cold start).
    bool mbApplicationStart = false;
    SceneType mSceneType = SceneType::FakeTitle;
    // The three message tables are loaded (LoadData).
    bool CompliteLoad = false;
    // Cleared when the title starts; the lobby sets and reads it.
    bool isDialog = false;
    void SetIsDialog(bool value) { isDialog = value; }
    // The player has been told that progress cannot be saved (once a run).
    bool mbSaveWarningShown = false;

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

    // Scene names.
    static constexpr const char* kFakeTitle = "FakeTitle";
    static constexpr const char* kTitle = "Title";
    static constexpr const char* kLobby = "Lobby";
    static constexpr const char* kGame = "Game";
    static constexpr const char* kLogo = "Logo";

    // A cold start in "Lobby" or "Game" goes through "FakeTitle" (once).
    void ApplicationStart();
    // Loads the three message tables, then sets CompliteLoad.
    engine::Routine LoadData();
    void InitTitle();
    // Binds the persistent roots and the pool holders, and starts the block-pool build.
    void InitLodding();
    void InitLobby();
    void SetSceneType(SceneType type);

    // Scene changes behind the curtain.
    void LoadLobby();
    void LoadGame();
    void LoadTitle();
    void LoadLoading();
    engine::Routine Co_LoadLobby();
    engine::Routine Co_LoadGame();
    engine::Routine Co_ReLoadGame();
    engine::Routine Co_LoadLoading();
    engine::Routine Co_LoadTitle();
    engine::Routine C0_RestartGame();
    // When the preference settings cannot store anything, tells the player with the OK message popup
    // that progress cannot be saved; once a run. The title calls it when its start button shows.
    void WarnIfProgressCannotBeSaved();
    // The leave-the-app popup's confirm action: stores the leave time and quits the app.
    void OnApplicationEnd();
    // Music muted or unmuted around a pause, unless the player muted it (on a first start: unmuted).
    void IOSBGMMUTEPauseTrue();
    void IOSBGMMUTEPausefalse();

    // A screen pixel position (from the bottom-left) in UI units; a world position through the main
    // camera in UI units.
    engine::Vector3 ScreenToUIScreenPos(const engine::Vector3& screen) const;
    // The same on a screen of that size; the centre when it has no size (a minimised window).
    static engine::Vector3 ScreenToUIScreenPos(const engine::Vector3& screen, int width, int height);
    engine::Vector3 WorldToUIScreenPos(const engine::Vector3& world) const;

  private:
    void PauseMusicMute(bool mute);
    // The common steps of an asynchronous scene change, once the unload has started and the curtain is
    // rising: load with activation held until the unload is done and the curtain is up, then activate,
    // wait 0.5 s and lower the curtain (when asked). A scene that cannot be loaded is logged and the
    // curtain comes down over the scene that is still running.
    engine::Routine Co_AsyncSceneChange(std::string scene, std::shared_ptr<engine::AsyncOperation> unload,
                                        bool returnBlocks, bool curtainDown);
};
