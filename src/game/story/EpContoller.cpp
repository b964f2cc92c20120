/*
 * Gives development builds direct control over progress: it moves the story to a chapter and
 * episode, marks a stage cleared or enters it, changes coins, stars and episode rewards, and
 * switches the language. Configure loads the values from a template, and each action later reads
 * its own, checks or clamps them and writes the result through GameManager. Actions that change
 * scene stop the running talk before they ask for the load; the others refresh the screen that is
 * showing. A single instance is kept across scene loads.
 */
#ifdef TQ_DEV_BUILD
#include "game/story/EpContoller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/FieldUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/DialogManager.h"

namespace {

bool InScene(const char* name) {
    return engine::SceneManager::GetActiveSceneName() == name;
}

// a + b, held inside [0, int max].
int AddClamped(long long a, long long b) {
    // The sum is made in long long, so it cannot overflow before it is clamped: int max plus 5
    // stays at int max, and 10 plus -30 gives 0.
    return static_cast<int>(std::clamp(a + b, 0LL, static_cast<long long>(std::numeric_limits<int>::max())));
}

}  // namespace

// Only loads the values; range checks and clamping are left to the actions that use them.
void EpContoller::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Read(def, "activateController", activateController);
    ctx.Read(def, "chNum", chNum);
    ctx.Read(def, "epNum", epNum);
    ctx.Read(def, "activateClearController", activateClearController);
    ctx.Read(def, "goStageNum", goStageNum);
    ctx.Read(def, "stageNum", stageNum);
    ctx.Read(def, "getStar", getStar);
    ctx.Read(def, "getCoin", getCoin);
    ctx.Read(def, "minusCoin", minusCoin);
    ctx.Read(def, "getEpReward", getEpReward);
    ctx.Read(def, "Korean", Korean);
    ctx.Read(def, "Japanese", Japanese);
    ctx.Read(def, "English", English);
}

void EpContoller::Start() {
    if (mbStarted) return;
    mbStarted = true;
    // A second controller, such as one created when its scene loads again, destroys its own object
    // and returns before the base Start, leaving the first in place.
    if (EpContoller* kept = Instance(); kept && kept != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    RegisteredComponent::Start();
    engine::GameObject* object = GetGameObject();
    // Detached first, so that the object to be kept does not hang on a parent that goes away with
    // its scene.
    if (object->Parent()) object->SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(object);
}

// Picks the stops by the active scene, so it has to run before a load is requested, while the old
// scene is still the active one. In any other scene it does nothing.
void EpContoller::ResetTalk() {
    DialogManager* talk = DialogManager::Instance();
    if (!talk) return;
    if (InScene(CoreState::kLobby)) {
        talk->AllStopDialog();
    } else if (InScene(CoreState::kGame)) {
        talk->StopTalkBox();
        talk->StopWaitTalk();
        talk->stopChainTalk();
    }
}

void EpContoller::ChangeEp() {
    GameManager* gm = GameManager::Instance();
    TableReader* tables = TableReader::Instance();
    // A 0 in either number means that no jump is wanted, which is logged as a plain note and not
    // as an error.
    if (!activateController || chNum == 0 || epNum == 0 || !gm || !tables) {
        engine::LogDebug("EpController No Action");
        return;
    }
    const int chapters = TableReader::ShippedChapterCount();
    // Everything is checked before the first write, so a refused jump such as episode 11 changes
    // nothing. Negative numbers pass the zero test above and are caught here.
    if (chNum < 1 || chNum > chapters || epNum < 1 || epNum > 10) {
        engine::LogError("story controller: chapter " + std::to_string(chNum) + " episode " +
                         std::to_string(epNum) + " is outside chapters 1-" + std::to_string(chapters) +
                         " and episodes 1-10; the story stays where it is");
        return;
    }
    gm->SetInt_ChapterNumber(chNum);
    gm->SetInt_EpisodeNumber(epNum);
    gm->SetInt_EpFirstLook(0);
    tables->ReadEpTable(chNum);
    tables->ReadTable();
    tables->ReadQuizDialogTable(chNum);
    ResetTalk();
    gm->LoadLobby();
}

void EpContoller::ClearStage() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto inRange = [gm](int stage) { return stage >= 1 && stage <= gm->miMaxStageNo; };
    // The switch chooses between two uses: when on, stageNum is marked cleared and the lobby
    // loads; when off, goStageNum is entered.
    if (activateClearController) {
        if (stageNum == 0) return;
        if (!inRange(stageNum)) {
            engine::LogError("story controller: no stage " + std::to_string(stageNum) + " to mark cleared");
            return;
        }
        gm->SelectStage(stageNum);
        // The number is passed on without a look at the present clear level, so it may be lower
        // than what the player has reached.
        gm->SetiClearLevel(stageNum);
        ResetTalk();
        gm->LoadLobby();
        return;
    }
    // A stageNum left filled in blocks entering a stage, even with the switch off.
    if (stageNum != 0 || goStageNum == 0) return;
    if (!inRange(goStageNum)) {
        engine::LogError("story controller: no stage " + std::to_string(goStageNum) + " to enter");
        return;
    }
    gm->SelectStage(goStageNum);
    ResetTalk();
    if (engine::GameObject* root = gm->mPopupRoot.Get(); root && root->ChildCount() > 0) gm->HidePopup();
    gm->LoadGame();
}

void EpContoller::GetCoin_Star() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Cost and gain are combined before the single clamp: 100 coins, minus 150, plus 80 gives 30,
    // where clamping in between would give 80. The fields keep their values, so each call applies
    // them again.
    gm->SetiCoin(AddClamped(static_cast<long long>(gm->iCoin()) - minusCoin, getCoin));
    gm->SetStarBoxCount(AddClamped(gm->StarBoxCount(), getStar));
    gm->SetIsEpReward(AddClamped(gm->IsEpReward(), getEpReward));
    // The new amounts are stored in any scene, but only the lobby has its labels refreshed here.
    if (!InScene(CoreState::kLobby)) return;
    if (LobbyUI* lobby = gm->mLobbyUI.Get()) {
        lobby->UpdateText();
        lobby->SetStarBoxCountLabel();
        if (getEpReward != 0) lobby->EpRewardUpdate(true);
    }
}

void EpContoller::Change_Language() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    struct Choice {
        // A reference to the member itself, so that clearing the flag through the chosen entry
        // clears the controller's field.
        bool& flag;
        LanguageType type;
        const char* name;
    };
    // The order is the priority: with Korean and Japanese both set, Korean is used now and
    // Japanese stays set for the next call.
    const Choice choices[] = {{Korean, LanguageType::Korean, "Korean"},
                              {Japanese, LanguageType::Japanese, "Japanese"},
                              {English, LanguageType::English, "English"}};
    const Choice* chosen = nullptr;
    for (const Choice& c : choices)
        if (c.flag) {
            chosen = &c;
            break;
        }
    if (!chosen) {
        engine::LogDebug("No Action");
        return;
    }
    // Set before the tables are reloaded, since they are read again in the language chosen here.
    gm->SetLanguage(chosen->type);
    chosen->flag = false;
    engine::LogDebug(std::string("story controller: the language tables are read again in ") + chosen->name);
    if (TableReader* tables = TableReader::Instance()) tables->DevReloadLanguageTables();
    if (InScene(CoreState::kLobby)) {
        if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
    } else if (InScene(CoreState::kGame)) {
        if (FieldUI* field = gm->mFieldUI.Get()) {
            field->ChangeLanguage();
            // The same skill index is applied once more after the language change; an index of 0
            // or below is left alone.
            if (field->Local.SkillIndex > 0) field->Local.ChangeSkill(field->Local.SkillIndex);
        }
    }
}
#endif
