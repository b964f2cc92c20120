// The lobby's tap table and back key.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/lobby/DropDownMenuUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/Lobby_ScrollView.h"

using engine::GameObject;

namespace {
void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}
// Null when the list holder is unbound or carries no Lobby_ScrollView, so both callers test the
// result.
Lobby_ScrollView* ListOf(const LobbyUI& ui) {
    GameObject* holder = ui.mListObj.Get();
    return holder ? holder->GetComponent<Lobby_ScrollView>() : nullptr;
}
}  // namespace

// A missing curtain does not hold taps back, but a missing game manager or lobby does. The lobby
// is looked up through the game manager, so the list handlers can ask without keeping a lobby of
// their own.
bool LobbyUI::TakesTaps() {
    const FakeLoading* curtain = FakeLoading::Instance();
    if (curtain && curtain->GetisLoading()) return false;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    LobbyUI* lobby = gm->mLobbyUI.Get();
    if (!lobby || lobby->isPlayingItemEffect) return false;
    if (gm->LobbyTalks().waitEpFirstLookSetting()) return false;
    return gm->HasUIFocus(lobby->GetGameObject());
}

// The tap is dropped before its name is read, so a held tap makes no sound. A null object gives an
// empty name, which matches no branch below and ends after the normal button sound.
void LobbyUI::OnClick(GameObject* clicked) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !TakesTaps()) return;
    const std::string name = clicked ? clicked->Name() : std::string();
    // Taps that play nothing and do nothing.
    for (std::string_view silent :
         {"fortunetelling", "Btn_ScrollClose", "Store_Btn", "FaceBook_Btn", "Gold_Icon"})
        if (name == silent) return;
    // Answered ahead of the shared sound below, because this button plays the cancel sound
    // instead. It brings the admission add object back.
    if (name == "AddMissionClose") {
        PlaySound("Effect_ButtonCancel");
        if (GameObject* add = mAdmissionAdd.Get()) add->SetActive(true);
        return;
    }
    // From here on the sound comes first, so a name that no branch knows still clicks.
    PlaySound("Effect_ButtonNormal");
    LobbyTalk& talk = gm->LobbyTalks();
    if (name == "Btn_Start") {
        // The idle talk is reset and stopped before the start popup opens over the lobby.
        talk.ResetWaitTime();
        talk.StopWaitDialog();
        // Both first-visit flags drop from 1 to 0 on the start tap; any other value is left as it
        // is.
        if (gm->FirstAccess() == 1) gm->SetFirstAccess(0);
        if (gm->FirstLobby() == 1) gm->SetFirstLobby(0);
        gm->ShowStartPopup(NextStage());
    } else if (name == "StageListBtn") {
        if (Lobby_ScrollView* list = ListOf(*this)) list->Show_ChapterList();
    } else if (name == "collection") {
        gm->ShowPanel_Gallery();
    } else if (name == "Music") {
        // Hides the badge object only; the unlock flag behind it is cleared by MusicRoom::Show.
        if (GameObject* badge = musicNewLabel.Get()) badge->SetActive(false);
        gm->ShowPanel_music();
    } else if (name == "Recollection") {
        if (GameObject* badge = recolNewLabel.Get()) badge->SetActive(false);
        gm->ShowPanel_Recollection();
    } else if (name == "Collection_Star") {
        // The button's reward effect goes off only on the branch that opens the box; the warning
        // leaves it running.
        if (gm->IsStarBoxCountPossible()) {
            gm->ShowStarBoxPopup();
            RewardEffectOff(StarBoxBtn.Get());
        } else {
            gm->ShowStarBoxWarningPopup();
        }
    } else if (name == "Daruma_Box") {
        if (gm->IsEpReward() < 1)
            gm->ShowPanel_Daruma_Box_Warning();
        else
            gm->ShowPanel_Daruma_Box();
    } else if (name == "RouletteBtn") {
        gm->ShowRoulettePopup();
    } else if (name == "QuizList") {
        gm->ShowQuizListPopup(false);
    } else if (name == "BtnOption") {
        gm->ShowOptionPopup();
    } else if (name == "BtnPlus" || name == "gold_add" || name == "store") {
        gm->ShowCoinShopPopup(false, -1, false);
    } else if (name == "flower_add") {
        gm->ShowAdmissionBuyPopup(nullptr);
    } else if (name == "BtnAd") {
        // The callback keeps a Ref rather than the bare pointer and looks the lobby up again when
        // the answer comes, which may be long after this call has returned. A null result skips
        // OKAd.
        engine::Ref<LobbyUI> me(this);
        gm->ShowMsgPopup(
            MsgPopupType::OKCancel, LM::GetMsg("Popup_Msg_AD_Center"),
            [me] {
                if (LobbyUI* lobby = me.Get()) lobby->OKAd();
            },
            nullptr, true);
    } else if (name == "Achievement" || name == "Google") {
        ShowGoogleAchieveUI();
    } else if (name == "Ranking") {
        ShowGoogleLeaderBoardUI();
    } else if (name == "Arrow") {
        if (GameObject* list = DropDownList.Get())
            if (auto* menu = list->GetComponent<DropDownMenuUI>()) {
                // The menu's own isPlayDown picks the direction, so one button both opens and
                // closes it.
                if (menu->isPlayDown)
                    menu->PlayUp();
                else
                    menu->PlayDown();
            }
    } else if (name == "player_left") {
        talk.LeftClickCheck();
    } else if (name == "player_right") {
        talk.RightClickCheck();
    } else if (name == "LobbyIn_Texture") {
        // touchLeftClick decides which side may answer: the left texture acts while it is true,
        // the right one while it is false, so a tap on the other side's texture does nothing but
        // click.
        if (talk.touchLeftClick()) talk.ActionSpecialTalk(true, talk.activeIndex());
    } else if (name == "LobbyInRight_Texture") {
        if (!talk.touchLeftClick()) talk.ActionSpecialTalk(false, talk.activeIndex());
#ifdef TQ_DEV_BUILD
    } else if (name == "Cheat_QuizIcon") {
        gm->ShowQuizCheatListPopup();
    } else if (name == "LanguageBtn") {
        gm->ShowLanguagePopup();
    } else if (name == "DeleteBtn") {
        // The cloud slot goes only after a second yes.
        gm->ShowMsgPopup(
            MsgPopupType::OKCancel, "Delete the cloud save slot?",
            [] {
                if (GameManager* m = GameManager::Instance()) m->DeleteCloudData();
            },
            nullptr, false);
#endif
    }
}

// The lists get the key first. False from them means a page has stepped back and played its own
// sound, so the key is used up; with no list or no open page the exit popup is offered.
void LobbyUI::OnBackKey() {
    if (Lobby_ScrollView* list = ListOf(*this); list && !list->OnBackKey_LobbyScrollView()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PlaySound("Effect_ButtonNormal");
    gm->ShowExitPopup(
        [] {
            // The manager is fetched again at the moment of the answer instead of being captured
            // from the key press.
            if (GameManager* m = GameManager::Instance()) m->OnApplicationEnd();
        },
        nullptr);
}
