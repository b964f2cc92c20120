/*
 * Shows one gallery line and moves its picture from locked to unveiled. LevelUP records the
 * picture as earned and starts the lock's fade; FinisedAlpha ends the fade, removes the lock and
 * records the unveiling. IsClick opens the picture only when the lock is gone, so the lock
 * object's active state links the two paths. All records and texts are looked up by the line's
 * index.
 */
#include "game/lobby/GalleryItem.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/Panel_GalleryUI.h"
#include "ui/TweenAlpha.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"

using engine::GameObject;

void GalleryItem::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "Picture", Picture);
    ctx.Bind(def, "PictureAlpha", PictureAlpha);
    ctx.Bind(def, "Lock", Lock);
    ctx.Bind(def, "LockAlpha", LockAlpha);
    ctx.Bind(def, "NewLabel", NewLabel);
    ctx.Bind(def, "LevelLock", LevelLock);
    ctx.Bind(def, "ChapterLock", ChapterLock);
    ctx.Bind(def, "BoxLock", BoxLock);
    ctx.Bind(def, "PictrueTitle", PictrueTitle);
}

std::vector<std::string> GalleryItem::RequiredPaths() const {
    return {"Picture", "Lock", "NewLabel"};
}

std::string GalleryItem::PicturePath(const std::string& spriteName) {
    return "tarsel_texture/gallery/" + spriteName;
}

void GalleryItem::SetPicture(const std::string& spriteName) {
    if (auto* picture = Picture.Get()) picture->SetTexture(PicturePath(spriteName));
}

void GalleryItem::Start() {
    isPlaying = false;
    // The line's own click trigger has this one listener.
    engine::Ref<GalleryItem> self(this);
    auto* listener = engine::ui::UIEventListener::Get(GetGameObject());
    listener->onClick = [self](GameObject*) {
        if (GalleryItem* item = self.Get()) item->IsClick();
    };
}

// The box lock shows when isLevelTrue is false. The index counts from 0 and the label from 1, so
// index 0 reads "1"; that number is set even without a game manager.
void GalleryItem::ChapterLabelChange(bool isLevelTrue) {
    if (GameObject* box = BoxLock.Get()) box->SetActive(!isLevelTrue);
    GameManager* gm = GameManager::Instance();
    if (auto* l = LevelLock.Get()) l->SetText(std::to_string(index + 1));
    if (!gm) return;
    if (auto* l = PictrueTitle.Get()) {
        // An index missing from the tables gives an empty title here and chapter 0 below.
        auto it = gm->Picture_Ment.find(index);
        l->SetText(it == gm->Picture_Ment.end() ? std::string() : it->second);
    }
    if (auto* l = ChapterLock.Get()) {
        auto it = gm->Picture_Chapter.find(index);
        l->SetText(LM::GetMsg("Lobby_Chapter") + " " +
                   std::to_string(it == gm->Picture_Chapter.end() ? 0 : it->second));
    }
}

// With IsChapclose true the picture is only recorded as earned: no badge, no fade, and isPlaying
// is neither tested nor set. Otherwise the full unveiling runs, and a second call during the fade
// is ignored.
void GalleryItem::LevelUP(bool IsChapclose) {
    if (!IsChapclose) {
        if (isPlaying) return;
        isPlaying = true;
    }
    GameManager* gm = GameManager::Instance();
    // Recorded before the fade starts, so a fade that never ends leaves the picture earned but not
    // yet unveiled.
    if (gm) gm->GalleryMarkEarned(index);
    if (IsChapclose) return;
    if (GameObject* mark = NewLabel.Get()) mark->SetActive(true);
    engine::Ref<GalleryItem> self(this);
    if (auto* fade = LockAlpha.Get()) {
        fade->SetOnFinished([self] {
            if (GalleryItem* item = self.Get()) item->FinisedAlpha();
        });
        fade->ResetToBeginning();
        fade->PlayForward();
    } else {
        // Without a lock tween there is no end to wait for, so the unveiling is recorded at once.
        FinisedAlpha();
    }
    // The picture's object must be active for its own fade-in to be seen.
    if (auto* picture = Picture.Get()) picture->GetGameObject()->SetActive(true);
    if (auto* alpha = PictureAlpha.Get()) {
        alpha->ResetToBeginning();
        alpha->PlayForward();
    }
}

void GalleryItem::FinisedAlpha() {
    if (GameObject* lock = Lock.Get()) lock->SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->GalleryMarkUnveiled(index);
    // Frees LevelUP for another run.
    isPlaying = false;
}

void GalleryItem::IsClick() {
    GameManager* gm = GameManager::Instance();
    Panel_GalleryUI* gallery = gm ? gm->OpenPicture.Get() : nullptr;
    // Taps reach a line only while its gallery holds the focus.
    if (!gallery || !gm->HasUIFocus(gallery->GetGameObject()) || gallery->mbClose) return;
    popupsteps::PlaySound("Effect_ButtonNormal");
    const GameObject* lock = Lock.Get();
    // The sound has already played, so a locked line still clicks but opens nothing. During the
    // fade the lock is still active and blocks the tap; a line with no lock object counts as open.
    if ((lock && lock->ActiveSelf()) || gallery->BackKeyLock) return;
    gm->ShowPanel_Picture(index, false);
}
