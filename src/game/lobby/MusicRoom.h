#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class TweenRotation;
}  // namespace engine::ui
class LobbyBottomBar;
class MusicObject;

// The music room ("Prefabs/UI/Panel_Music"): a record player and the stage tracks, track i playing
// "BGM_InGame_" + (i + 1). A tap previews an open track; a second tap on it asks whether it becomes the
// tune of the stages. Tracks open by the stages cleared (one from 200, two from 400) and by
// pre-registration (track 1, opened by its first tap).
class MusicRoom : public UIContainer {
  public:
    static constexpr int kNone = -999;
    static constexpr int kNoPreview = 1000;

    // What a track's lock shows: locked, and the label's text id and chapter number.
    struct TrackLock {
        bool locked;
        const char* textId;
        int chapter;
    };
    static TrackLock LockOf(int track, int clearLevel, int getPreMusic, int totalChapters);
    // The track number of a button name "<name>_<number>" within `tracks`; nothing for any other name.
    static std::optional<int> TrackOfName(const std::string& name, int tracks);

    engine::Ref<LobbyBottomBar> Bar;
    int Change_index = kNone;
    int CopyMusicIndex = kNoPreview;
    std::vector<engine::Ref<MusicObject>> GameOpject_Music_Bgm;
    engine::Ref<engine::GameObject> Selector_Obj;
    engine::Ref<engine::GameObject> BgmSelector_Obj;
    engine::Ref<engine::ui::TweenRotation> LpNeedle_Obj;
    engine::Ref<engine::GameObject> Tutorial_Obj;

    void Show();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCheckBtn();
    void CB_Close();
    void ChangeMusicCallback();
    void CancelMusicChangeCallback() {}
    void ChangeLanguage() override;
    MusicObject* Track(int index) const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    engine::Routine NeedleAni(std::string musicKeyName);
    engine::Routine EndMusic();
    void TrackTap(int n);
    void MoveMarker(const engine::Ref<engine::GameObject>& marker, int track);
    void CloseToLobby();
};
