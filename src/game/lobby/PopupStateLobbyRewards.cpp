// The popups' share of the game manager: the openers of the lobby's reward popups (attendance,
// pre-registration, push reward) and the checked way in of a push reward.
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/GameManager.h"
#include "game/lobby/AttendPopupUI.h"
#include "game/lobby/PreReservePopup.h"
#include "game/lobby/PushRewardPopup.h"

// Opens three reward popups and guards the coin amount of a push reward. AcceptPushReward checks
// the incoming data and stores the amount in PushRewardDic, ShowPushRewardPopup opens only while
// something is stored there, and TakePushReward hands the amount out and empties the store.
void PopupState::ShowAttendPopup() {
    auto* popup = InstantiatePopup<AttendPopupUI>("ShowAttendPopup");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowPreReservePopup() {
    auto* popup = InstantiatePopup<PreReservePopup>("ShowPreReservePopup");
    if (!popup) return;
    PushUIFocus(popup->GetGameObject());
    popup->Show();
}

void PopupState::ShowPushRewardPopup() {
    if (PushRewardDic.empty()) return;
    auto* popup = InstantiatePopup<PushRewardPopup>("ShowPushRewardPopup");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

bool PopupState::AcceptPushReward(const std::map<std::string, std::string>& data) {
    // Cleared before the checks, so a refused reward also drops an earlier one that was not yet
    // taken.
    PushRewardDic.clear();
    const auto it = data.find("gold");
    if (it == data.end()) {
        engine::LogError("push reward: no \"gold\"; nothing accepted");
        return false;
    }
    const std::string& text = it->second;
    const long long cap = engine::Settings::GetInt("push.maxRewardCoins", 10000);
    long long value = 0;
    bool digits = !text.empty() && text.size() <= 10;
    for (char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    // With the default cap, 1 and 10000 pass, while 0, 10001 and an empty text are refused.
    if (!digits || value < 1 || value > cap) {
        engine::LogError("push reward: \"" + text + "\" is not a coin amount in 1.." + std::to_string(cap) +
                         "; nothing accepted");
        return false;
    }
    // Written back from the number, so "0500" is stored as "500".
    PushRewardDic["gold"] = std::to_string(value);
    return true;
}

// A second call returns an empty string, since the first one emptied the dictionary.
std::string PopupState::TakePushReward() {
    const auto it = PushRewardDic.find("gold");
    std::string gold = it != PushRewardDic.end() ? it->second : std::string();
    PushRewardDic.clear();
    return gold;
}
