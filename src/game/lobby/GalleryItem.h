#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class UILabel;
class UITexture;
class TweenAlpha;
}  // namespace engine::ui

// One picture line of the gallery ("Prefabs/UI/ScrollItem/PictureLine"): the picture, its lock with the
// earning level and the chapter, the "new" mark and the caption. A tap opens the picture viewer unless
// the line is locked or the gallery is charging.
class GalleryItem : public engine::Component {
  public:
    int index = 0;
    engine::Ref<engine::ui::UITexture> Picture;
    engine::Ref<engine::ui::TweenAlpha> PictureAlpha;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::ui::TweenAlpha> LockAlpha;
    engine::Ref<engine::GameObject> NewLabel;
    engine::Ref<engine::ui::UILabel> LevelLock;
    engine::Ref<engine::ui::UILabel> ChapterLock;
    engine::Ref<engine::GameObject> BoxLock;
    engine::Ref<engine::ui::UILabel> PictrueTitle;
    // An unveil animation runs.
    bool isPlaying = false;

    // The picture's texture from its sprite name ("tarsel_texture/gallery/" + name).
    static std::string PicturePath(const std::string& spriteName);
    void SetPicture(const std::string& spriteName);
    // The picture is earned: its new mark and date; unless `IsChapclose` (its chapter is not reached
    // yet) the lock fades and the picture shows. A running unveil is not restarted.
    void LevelUP(bool IsChapclose);
    // End of the lock's fade.
    void FinisedAlpha();
    void ChapterLabelChange(bool isLevelTrue);
    void IsClick();

    void Start() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;
};
