/*
 * Runs the start-up loading as a set of coroutines that report to each other only through the
 * public flags. Start launches LoadingData, which launches GameManager_GameLoading and then polls
 * the flags. GameManager_GameLoading prepares the manager, waits a frame and starts the effect,
 * sound, texture and gallery routines side by side. Each of these sets its own flag at the end of
 * its work, and LoadingComplete follows when all five are set. A missing manager or loader is
 * skipped and its flag still set, so it can't hold up the screen; tables that fail to load are
 * listed in mLoadFailures.
 */
#include "game/core/LoadingUI.h"

#include "engine/Log.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/CharacterMotionTable.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/MissionTitleTable.h"
#include "game/data/TalkMotionTable.h"
#include "game/ingame/EffectManager.h"
#include "game/story/ChMotionTextureLoader.h"
#include "game/story/DialogManager.h"
#include "game/story/RecollectionTextureLoader.h"

void LoadingUI::Start() {
    // The flags are cleared before the routine starts, so a result set by a routine can't be wiped
    // afterwards.
    EffectManagerLoading = false;
    GameManagerGameLoading = false;
    SoundLoadingComplete = false;
    LoadingComplete = false;
    StartCoroutine("LoadingData", LoadingData());
    UIContainer::Start();
}

engine::Routine LoadingUI::LoadingData() {
    StartCoroutine("GameManager_GameLoading", GameManager_GameLoading());
    // The flags are polled once per second of real time, so LoadingComplete can follow the last of
    // them by up to about a second, and a stopped game clock doesn't hold it back.
    auto all = [this] {
        return EffectManagerLoading && GameManagerGameLoading && SoundLoadingComplete &&
               TextureLoadingComplete && GalleryLoadComplete;
    };
    while (!all()) co_await engine::WaitForSecondsRealtime(1.0);
    LoadingComplete = true;
}

engine::Routine LoadingUI::GameManager_GameLoading() {
    if (GameManager* gm = GameManager::Instance()) gm->InitLodding();
    // InitLodding runs a frame ahead of the four loaders, which work on the manager it has
    // prepared.
    co_await engine::NextFrame();
    StartCoroutine("EffectLoading", EffectLoading());
    StartCoroutine("SoundLoading", SoundLoading());
    StartCoroutine("TextureLoading", TextureLoading());
    StartCoroutine("GalleryLoading", GalleryLoading());
    // This says that the four loaders have been started, not that they are finished; each has its
    // own flag for that.
    GameManagerGameLoading = true;
}

template <class Table>
void LoadingUI::LoadTable(std::unique_ptr<Table>& field, const char* path) {
    // The new table goes into the field before it is read. After a failure the field is therefore
    // not null, and the path in mLoadFailures is the only sign of it.
    field = std::make_unique<Table>();
    if (!field->LoadFile(TextAsset::Load(path))) mLoadFailures.push_back(path);
}

engine::Routine LoadingUI::EffectLoading() {
    EffectManager* effects = EffectManager::Instance();
    if (effects) effects->Init();
    GameManager* gm = GameManager::Instance();
    if (gm) {
        LoadTable(gm->mDialogTalkTable_Kor, "Table/DialogTalk_Kor");
        LoadTable(gm->mDialogTalkTable_Jpn, "Table/DialogTalk_Jpn");
        LoadTable(gm->mDialogTalkTable_Eng, "Table/DialogTalk_Eng");
        // The dialogue tables of all three languages are in their fields before the dialogue
        // manager starts.
        if (DialogManager* talk = DialogManager::Instance()) talk->StartDialog();
        LoadTable(gm->motionTable_Tavrin, "Table/MotionTable_Tavrin");
        LoadTable(gm->motionTable_Nerel, "Table/MotionTable_Nerel");
        LoadTable(gm->mTalkMotionTable, "Table/TalkMotionTable_Sheet1");
        if (ChMotionTextureLoader* pictures = ChMotionTextureLoader::Instance()) pictures->StartObject();
        LoadTable(gm->mMissionTitleTable_Kor, "Table/MissionTitleTable_Kor");
        LoadTable(gm->mMissionTitleTable_Jpn, "Table/MissionTitleTable_Jpn");
        LoadTable(gm->mMissionTitleTable_Eng, "Table/MissionTitleTable_Eng");
        LoadTable(gm->mEpisodeTitleTable_Kor, "Table/EpisodeTitleTable_Kor");
        LoadTable(gm->mEpisodeTitleTable_Jpn, "Table/EpisodeTitleTable_Jpn");
        LoadTable(gm->mEpisodeTitleTable_Eng, "Table/EpisodeTitleTable_Eng");
        // A first start stores the clear flag of every stage: one commit for all of them.
        const bool levels = [gm] {
            // The lambda gives the commit guard a short scope: it ends as soon as the level tables
            // are loaded, before the routine can be suspended below.
            EncryptedPlayerPrefs::OneCommit oneCommit;
            return gm->LoadLevelTables(gm->StoredStageProgress());
        }();
        if (!levels) mLoadFailures.push_back("Table/StageData_Kor");
    }
    // The pools are built over this frame and the next two; their flag is looked at every 0.1 s.
    while (effects && !effects->EffectLoadingComplete) {
        co_await engine::WaitForSecondsRealtime(0.1);
        // The manager is looked up again after each wait because it may have been destroyed
        // meanwhile; a null result ends the loop.
        effects = EffectManager::Instance();
    }
    // Reached without an effect manager or a game manager too, so their absence doesn't block
    // LoadingData.
    EffectManagerLoading = true;
}

engine::Routine LoadingUI::SoundLoading() {
    SoundManager* sound = SoundManager::Instance();
    VoiceManager* voice = VoiceManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (sound) sound->LoadingSound();
    if (voice) voice->LodingVoice();
    if (sound && gm) sound->SetBGMMute(gm->bBgmMute());
    if (voice && gm) voice->SetVoiceOff(gm->bVoiceMute());
    // A manager that doesn't exist counts as done. Both are looked up afresh on each poll, so no
    // pointer is kept across a wait.
    auto done = [] {
        SoundManager* s = SoundManager::Instance();
        VoiceManager* v = VoiceManager::Instance();
        return (!s || s->SoundLoadingComplete) && (!v || v->VoiceManagerLoadingComplete);
    };
    while (!done()) co_await engine::WaitForSecondsRealtime(1.0);
    SoundLoadingComplete = true;
}

engine::Routine LoadingUI::TextureLoading() {
    RecollectionTextureLoader* loader = RecollectionTextureLoader::Instance();
    if (loader) loader->StartObject();
    auto done = [] {
        RecollectionTextureLoader* l = RecollectionTextureLoader::Instance();
        return !l || l->TextureLoadComplete;
    };
    while (!done()) co_await engine::WaitForSecondsRealtime(1.0);
    TextureLoadingComplete = true;
}

engine::Routine LoadingUI::GalleryLoading() {
    if (GameManager* gm = GameManager::Instance()) {
        // The guard's block closes before the co_await below, so the commit isn't held open over a
        // frame.
        EncryptedPlayerPrefs::OneCommit oneCommit;  // a first start stores the gallery's levels
        gm->LoadPictureIsNew();
    }
    GalleryLoadComplete = true;
    // The work is already done here. This is the only co_await in the body, and without one the
    // function would not be a coroutine.
    co_await engine::NextFrame();
}
