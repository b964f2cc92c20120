// The openers of the gallery and the picture viewer.
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/lobby/Panel_GalleryUI.h"
#include "game/lobby/Panel_Picture.h"

// Opens the gallery, remembered in OpenPicture so that the viewer can reach it, and the viewer
// itself for an index from 0 to kLines - 1.
void PopupState::ShowPanel_Gallery() {
    auto* panel = InstantiatePopup<Panel_GalleryUI>("ShowPanel_Gallery");
    if (!panel) return;
    OpenPicture = panel;
    panel->Show();
    PushUIFocus(panel->GetGameObject());
}

// Clears the reference only if it still points to this panel, so a gallery opened since stays
// known.
void PopupState::ForgetOpenPicture(const Panel_GalleryUI* panel) {
    if (OpenPicture.Get() == panel) OpenPicture = nullptr;
}

void PopupState::ShowPanel_Picture(int PictureIndex, bool IsNew) {
    if (PictureIndex < 0 || PictureIndex >= Panel_GalleryUI::kLines) {
        engine::LogError("ShowPanel_Picture: no picture " + std::to_string(PictureIndex));
        return;
    }
    auto* viewer = InstantiatePopup<Panel_Picture>("ShowPanel_Picture");
    if (!viewer) return;
    viewer->Show(PictureIndex, IsNew);
    PushUIFocus(viewer->GetGameObject());
}
