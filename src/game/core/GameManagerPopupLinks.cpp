// Where the popups reach parts of the game manager that are built elsewhere. Each link stands in with
// the least of the real behaviour until its part exists; then it forwards to that part (noted on each).
#include "engine/Application.h"
#include "engine/Engine.h"
#include "game/core/GameManager.h"

// Hub().LoadLobby() (scene flow): for now the lobby scene loads directly, without the curtain.
void PopupState::LinkLoadLobby() {
    if (auto* e = engine::Engine::Current()) e->LoadScene("Lobby");
}

// Hub().LoadTitle(), which starts "Co_LoadTitle" (scene flow): for now the title scene loads directly.
void PopupState::LinkLoadTitle() {
    if (auto* e = engine::Engine::Current()) e->LoadScene("Title");
}

// Hub().DeathAllBlockData() (board): there are no block pools yet.
void PopupState::LinkDeathAllBlockData() {}

// Hub().OnApplicationEnd() (scene flow): for now the application quits without storing the time.
void PopupState::LinkOnApplicationEnd() {
    engine::Application::Quit();
}

// Hub().iCoin(), SetiCoin, iCoinDiff(), SetiCoinDiff (profile).
int PopupState::LinkCoin() const {
    return mLinkStandIn.coin;
}
void PopupState::LinkSetCoin(int coin) {
    mLinkStandIn.coin = coin;
}
int PopupState::LinkCoinDiff() const {
    return mLinkStandIn.coinDiff;
}
void PopupState::LinkSetCoinDiff(int coin) {
    mLinkStandIn.coinDiff = coin;
}

// Hub().Int_admission(), SetInt_admission (tickets).
int PopupState::LinkAdmission() const {
    return mLinkStandIn.admission;
}
void PopupState::LinkSetAdmission(int tickets) {
    mLinkStandIn.admission = tickets;
}

// Hub().String_YourAdmission and String_Time (ticket timer); set by it, not by the popups.
std::string PopupState::LinkString_YourAdmission() const {
    return mLinkStandIn.ticketCount;
}
std::string PopupState::LinkString_Time() const {
    return mLinkStandIn.ticketTime;
}
void PopupState::LinkSetTicketTexts(std::string count, std::string time) {
    mLinkStandIn.ticketCount = std::move(count);
    mLinkStandIn.ticketTime = std::move(time);
}

// Hub().miStageNo (rules).
int PopupState::LinkStageNo() const {
    return mLinkStandIn.stageNo;
}
void PopupState::LinkSetStageNo(int stage) {
    mLinkStandIn.stageNo = stage;
}

// mStateMent := AchieveState::Gold, then GameManager::UnlockAchievement(Gold, 0) (games service).
void PopupState::LinkUnlockAchievementGold() {
    ++mLinkStandIn.goldReports;
}

// SoundManager::Instance()->PlayerEffectOneShot(key, pitch) (sound); the count is the stand-in's own.
void PopupState::LinkPlayerEffectOneShot(const std::string& key, float /*pitch*/) {
    ++mLinkStandIn.effects[key];
}
int PopupState::LinkPlayedCount(const std::string& key) const {
    auto it = mLinkStandIn.effects.find(key);
    return it == mLinkStandIn.effects.end() ? 0 : it->second;
}
