// The lobby's entry: the decision of what the player meets first, the daily-reward step, the talk start
// and the episode-unlock sequence.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "game/core/GameManager.h"
#include "game/core/PopupState.h"
#include "game/core/SoundManager.h"
#include "game/data/TableReader.h"
#include "game/lobby/LobbyUI.h"
#include "ui/UILabel.h"

using engine::GameObject;

namespace {
// A story panel's opener. When its template is missing the call is logged and the caller goes on as the
// panel's close would. False when nothing opened.
bool OpenStoryPanel(const char* opener, void (PopupState::*open)()) {
    GameManager* gm = GameManager::Instance();
    const PopupState::PopupOpener* row = PopupState::FindPopupOpener(opener);
    if (!gm) return false;
    if (row && engine::Resources::Exists(row->Path())) {
        (gm->*open)();
        return true;
    }
    engine::LogWarning(std::string(opener) + ": its panel's template is missing; the lobby goes on without it");
    return false;
}
}  // namespace

int LobbyUI::EpisodeLastStage(int chapter, int episode) {
    return chapter * 100 + episode * 10 - 100;
}

void LobbyUI::EntryDecision(GameManager& gm) {
    if (engine::ui::UILabel* label = epRewardLabel.Get())
        label->SetText(std::to_string(gm.NowRewardChapter()));
    if (GameObject* left = LeftTalkBox.Get()) left->SetActive(false);
    if (GameObject* right = RightTalkBox.Get()) right->SetActive(false);
    gm.LobbyTalks().ResetLobbyDialogData();

    // The opening story of a first visit: its close opens the pre-registration gift, whose close goes
    // on with the daily-reward step. Nothing else runs beside it.
    if (gm.FirstAccess() == 1 && gm.Int_IsPreReserveReward() != 1) {
        mEntry = Entry::Story;
        if (!OpenStoryPanel("ShowPanel_Dialog", &PopupState::ShowPanel_Dialog)) gm.ShowPreReservePopup();
        return;
    }
    if (gm.FirstAccess() == 1)
        gm.SetIsDialog(true);
    else
        gm.SetIsDialog(gm.Int_EpFirstLook() == 0);
    if (gm.isDialog) return OnclickDialog();
    if (gm.Int_ExistResult() != 0) {
        gm.SetIsDialog(true);
        return OnclickDialog();
    }
    // The first look of a cleared episode: its comic, also when further stages were cleared since;
    // otherwise the look is stale and the normal entry runs.
    if (gm.Int_EpFirstLook() == 1 &&
        gm.iClearLevel() >= EpisodeLastStage(gm.Int_ChapterNumber(), gm.Int_EpisodeNumber())) {
        mEntry = Entry::Comic;
        StartCoroutine("WaitEpPanel", WaitEpPanel());
        return;
    }
    gm.SetIsDialog(true);
    OnclickDialog();
}

engine::Routine LobbyUI::WaitEpPanel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    gm->SetIsDialog(true);
    co_await engine::NextFrame();
    gm = GameManager::Instance();
    if (!gm) co_return;
    // The comic leads to the episode's quiz, whose close calls OnclickDialog.
    if (!OpenStoryPanel("ShowEpisodePanel", &PopupState::ShowEpisodePanel)) OnclickDialog();
}

void LobbyUI::OnclickDialog() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetIsDialog(true);
    UpdateText();
    mEntry = Entry::DailyReward;
    RestartCoroutine("DailyReward", Co_DailyReward());
}

engine::Routine LobbyUI::Co_DailyReward() {
    if (isPlayingItemEffect) co_await engine::WaitForSeconds(1.5);
    co_await engine::WaitForSeconds(0.1);
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    // The attendance popup's OK, or the check itself on a day already rewarded, starts the talk.
    mEntry = Entry::Idle;
    gm->CheckAttend();
}

void LobbyUI::StartLobbyDialog() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    mEntry = Entry::Talk;
    gm->LobbyTalks().StartLobby();
}

bool LobbyUI::EntryWaiting() const {
    switch (mEntry) {
        case Entry::Deciding:
        case Entry::DailyReward:
            return true;
        case Entry::Talk: {
            GameManager* gm = engine::Registered<GameManager>::Get();
            return gm && gm->LobbyTalks().waitEpFirstLookSetting();
        }
        case Entry::Story:
        case Entry::Comic:
        case Entry::Idle:
            return false;
    }
    return false;
}

void LobbyUI::HoldTapsForItemEffect() {
    isPlayingItemEffect = true;
    RestartCoroutine("HoldTaps", Co_HoldTaps());
}

engine::Routine LobbyUI::Co_HoldTaps() {
    co_await engine::WaitForSeconds(0.7);
    isPlayingItemEffect = false;
}

void LobbyUI::PlayUnlockSound() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayerEffectOneShot("Effect_UnlockPopup", 1.0f);
}

engine::Routine LobbyUI::UnlockPopUp() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    gm->LobbyTalks().SetwaitEpFirstLookSetting(true);
    if (gm->Int_EpFirstLook() == 0) {
        gm->LobbyTalks().SetwaitEpFirstLookSetting(false);
        co_return;
    }
    const int chapter = gm->Int_ChapterNumber();
    const int episode = gm->Int_EpisodeNumber();
    if (gm->iClearLevel() < EpisodeLastStage(chapter, episode)) {
        // A first look left over with its episode not cleared: it ends, nothing advances.
        engine::LogWarning("UnlockPopUp: episode " + std::to_string(episode) + " of chapter " +
                           std::to_string(chapter) + " is not cleared; its first look ends unplayed");
        gm->SetInt_EpFirstLook(0);
        gm->LobbyTalks().SetwaitEpFirstLookSetting(false);
        co_return;
    }
    if (episode < 10) {
        gm->AdvanceStory(chapter, episode + 1);
        gm->SetEpisodeJustCleared();
    } else {
        OpenStoryPanel("ShowUnlockDarumaPopup", &PopupState::ShowUnlockDarumaPopup);
        PlayUnlockSound();
        co_await engine::WaitForSeconds(2.0);
        RewardEffectOn(epRewardBtn.Get());
        gm->SetInt_EpUnlock(1);
        OpenStoryPanel("ShowUnlockEpisodePopup", &PopupState::ShowUnlockEpisodePopup);
        PlayUnlockSound();
        co_await engine::WaitForSeconds(2.0);
        if (GameObject* badge = recolNewLabel.Get()) badge->SetActive(true);
        const TableReader* tables = TableReader::Instance();
        const int chapters = tables ? tables->TotalChapterNum() : 1;
        const int lastStage = chapters * 100;
        if (gm->iClearLevel() != lastStage && chapter % 2 == 0) {
            gm->SetInt_MusicUnlock(1);
            OpenStoryPanel("ShowUnlockBGMPopup", &PopupState::ShowUnlockBGMPopup);
            PlayUnlockSound();
            co_await engine::WaitForSeconds(2.0);
            if (GameObject* badge = musicNewLabel.Get()) badge->SetActive(true);
        }
        if (chapter < chapters) {
            gm->AdvanceStory(chapter + 1, 1);
            if (TableReader* reader = TableReader::Instance()) {
                reader->ReadEpTable(chapter + 1);
                reader->ReadQuizDialogTable(chapter + 1);
            }
        } else {
            if (gm->Int_IsEpAllEnd() != 1) gm->SetInt_IsEpAllEnd(1);
            gm->SetInt_EpFirstLook(0);
        }
        gm->SetEpisodeJustCleared();
    }
    if (gm->IsRewarding() == 1) gm->SetIsRewarding(0);
    if (gm->Int_ExistResult() == 1) gm->SetInt_ExistResult(0);
    gm->SaveToCloud();
}
