// The openers of the options and the developer tools' language popup.
#include "game/core/GameManager.h"
#include "game/lobby/LanguagePopupUI.h"
#include "game/lobby/OptionPopupUI.h"

// Opens the options popup, remembers it in mOptionPopupUI and returns it, or null when none could
// be made; a developer build adds the language popup.
OptionPopupUI* PopupState::ShowOptionPopup() {
    auto* popup = InstantiatePopup<OptionPopupUI>("ShowOptionPopup");
    if (!popup) return nullptr;
    mOptionPopupUI = popup;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
    return popup;
}

// The comparison keeps a newer popup's reference when an older one reports its end.
void PopupState::ForgetOptionPopupUI(const OptionPopupUI* popup) {
    if (mOptionPopupUI.Get() == popup) mOptionPopupUI = nullptr;
}

#ifdef TQ_DEV_BUILD
LanguagePopupUI* PopupState::ShowLanguagePopup() {
    auto* popup = InstantiatePopup<LanguagePopupUI>("ShowLanguagePopup");
    if (!popup) return nullptr;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
    return popup;
}
#endif
