// The popups' share of the game manager: the openers of the lobby's reward boxes (the star box, the
// daruma box, their notices and the daily roulette).
#include "game/core/GameManager.h"
#include "game/lobby/Daruma_Box_Open.h"
#include "game/lobby/Daruma_Box_WarnPopup.h"
#include "game/lobby/RouletteBoxPopup.h"
#include "game/lobby/StarBoxPopupUI.h"
#include "game/lobby/StarBoxWarnPopup.h"

void PopupState::ShowStarBoxPopup() {
    auto* popup = InstantiatePopup<StarBoxPopupUI>("ShowStarBoxPopup");
    if (!popup) return;
    mStarBoxPopupUI = popup;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowStarBoxWarningPopup() {
    auto* popup = InstantiatePopup<StarBoxWarnPopup>("ShowStarBoxWarningPopup");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowPanel_Daruma_Box() {
    auto* popup = InstantiatePopup<Daruma_Box_Open>("ShowPanel_Daruma_Box");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowPanel_Daruma_Box_Warning() {
    auto* popup = InstantiatePopup<Daruma_Box_WarnPopup>("ShowPanel_Daruma_Box_Warning");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowRoulettePopup() {
    auto* popup = InstantiatePopup<RouletteBoxPopup>("ShowRoulettePopup");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}
