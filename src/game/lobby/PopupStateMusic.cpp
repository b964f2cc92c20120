// The opener of the music room.
#include "game/core/GameManager.h"
#include "game/lobby/MusicRoom.h"

void PopupState::ShowPanel_music() {
    auto* room = InstantiatePopup<MusicRoom>("ShowPanel_music");
    if (!room) return;
    room->Show();
    PushUIFocus(room->GetGameObject());
}
