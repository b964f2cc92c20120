#pragma once
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/core/UIContainer.h"

// The loading screen: a second component on the title screen's object, enabled by the title. It binds
// the persistent roots and then loads, in parallel routines, the effect pools and text tables, the
// sound and voice clips, the shared textures and the gallery state, and reports when all are in.
class LoadingUI : public UIContainer {
  public:
    bool GameManagerGameLoading = false;
    bool EffectManagerLoading = false;
    bool SoundLoadingComplete = false;
    bool TextureLoadingComplete = false;
    bool GalleryLoadComplete = false;
    bool LoadingComplete = false;

    // What could not be loaded (tables, pools): the title shows an error instead of a dead start
    // button. Empty while everything loads.
    std::vector<std::string> mLoadFailures;

    void Start() override;

    engine::Routine LoadingData();
    engine::Routine GameManager_GameLoading();
    engine::Routine EffectLoading();
    engine::Routine SoundLoading();
    engine::Routine TextureLoading();
    engine::Routine GalleryLoading();

  private:
    // Loads a text table that must ship; a failure is recorded.
    template <class Table>
    void LoadTable(std::unique_ptr<Table>& field, const char* path);
};
