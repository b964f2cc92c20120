#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/HubPart.h"
#include "game/core/PlayerPrefsStageProgress.h"
#include "game/core/ProfileFields.h"
#include "game/data/TableReaderHost.h"
#include "game/data/TableStore.h"
#include "game/data/schemas/PictureDataMent_generated.h"
#include "game/data/schemas/PictureDataTitle_generated.h"

// The stored player profile on the game manager: progress, coins, items and boosts, story position,
// meta-game flags, first-visit guides, sound settings and the gallery state. Every setter stores its value
// in the tamper-checked store at once; Init reads the profile back (LoadProfile). The manager is also the
// table registry's host: its language, chapter, first start and gallery lists. Operations are in
// ProfileState.cpp.
class ProfileState : public HubPart<ProfileState>, public TableReaderHost {
  public:
    static constexpr int kItemCount = 4;   // hammer, cross, colour bomb, swap
    static constexpr int kBoostCount = 3;  // line bomb, bomb, colour bomb
    using TableReaderHost::kPictureCount;

    // Progress and currencies.
    int iClearLevel() const { return m_iClearLevel; }
    void SetiClearLevel(int value);
    int RecentStageNum() const { return m_RecentStageNum; }
    void SetRecentStageNum(int value);
    int ContinueStage() const { return m_ContinueStage; }
    void SetContinueStage(int value);
    int MaxContinueStage() const { return m_MaxContinueStage; }
    void SetMaxContinueStage(int value);
    int FirstAccess() const override { return m_FirstAccess; }
    void SetFirstAccess(int value);
    int FirstLobby() const { return m_FirstLobby; }
    void SetFirstLobby(int value);
    int iCoin() const { return m_iCoin; }
    void SetiCoin(int value);
    int iCoinDiff() const { return m_iCoinDiff; }
    void SetiCoinDiff(int value);
    // Coins of a paid purchase, credited once per store transaction: the coins and the transaction's
    // "credited" mark are stored in one step. The coins credited (0 when it was credited before).
    int CreditStorePurchase(const std::string& transactionId, int coins);
    static std::string StoreCreditedKey(const std::string& transactionId);
    // Stars toward the star box ("StarCount"); stored at most 300.
    int StarBoxCount() const { return m_StarBoxCount; }
    void SetStarBoxCount(int value);
    // 10, then 30 once "FirstStarBoxCount" is stored, then 50 once "SecondBoxStarCount" is too.
    int GetStarBoxGoalCount() const;
    bool IsStarBoxCountPossible() const;

    // Skill items 0..3 and pre-stage boosts 0..2. An index out of range does nothing (logged); a get
    // answers 0 then.
    std::array<int, kItemCount> iItemNum{};
    std::array<int, kBoostCount> BoostNum{};
    int GetItemNum(int iType) const;
    void SetItemNum(int iType, int iNum);
    int GetBoostNum(int index) const;
    void SetBoostNum(int iIndex, int Charge);
    // One boost used; never below 0.
    void UseBoostNum(int iIndex);
    void PlusBoostNum(int iIndex, int Charge);

    // Story.
    // A chapter read from the store or a cloud payload, within the shipped chapters (at least 1); one
    // outside them is logged.
    static int ReadChapter(int chapter, const char* from);
    int Int_ChapterNumber() const override { return m_Int_ChapterNumber; }
    void SetInt_ChapterNumber(int value) override;
    int Int_EpisodeNumber() const override { return m_Int_EpisodeNumber; }
    void SetInt_EpisodeNumber(int value) override;
    int Int_EpFirstLook() const override { return m_Int_EpFirstLook; }
    void SetInt_EpFirstLook(int value) override;
    // The story moves to this chapter and episode and the first look of the episode just cleared
    // ends, in one stored step (a kill cannot leave the episode advanced with the first look still on).
    void AdvanceStory(int chapter, int episode);
    int NowRewardChapter() const { return m_NowRewardChapter; }
    void SetNowRewardChapter(int value);
    int Int_EpisodeReplay() const { return m_Int_EpisodeReplay; }
    void SetInt_EpisodeReplay(int value);
    int IsEpReward() const { return m_IsEpReward; }
    void SetIsEpReward(int value);
    int IsRewarding() const { return m_IsRewarding; }
    void SetIsRewarding(int value);
    int Int_IsEpAllEnd() const override { return m_Int_IsEpAllEnd; }
    void SetInt_IsEpAllEnd(int value) override;
    int Int_EpUnlock() const { return m_Int_EpUnlock; }
    void SetInt_EpUnlock(int value);
    int Int_ExistResult() const { return m_Int_ExistResult; }
    void SetInt_ExistResult(int value);
    int EpProgressValue() const { return m_EpProgressValue; }
    void SetEpProgressValue(int value);
    // Stored as "EpisodeTitle"; nothing in the game sets it.
    std::string Str_EpisodeTitle() const;
    void SetStr_EpisodeTitle(const std::string& value);

    // Meta-game.
    int Int_MusicUnlock() const { return m_Int_MusicUnlock; }
    void SetInt_MusicUnlock(int value);
    int Int_GetPreMusic() const { return m_Int_GetPreMusic; }
    void SetInt_GetPreMusic(int value);
    int Int_IsPreReserveReward() const { return m_Int_IsPreReserveReward; }
    void SetInt_IsPreReserveReward(int value);

    // Guides, sound and sign-in.
    // One flag per stage tutorial, joined by ",": "1" not yet shown, "0" shown.
    const std::string& TutorialLook() const { return m_TutorialLook; }
    void SetTutorialLook(const std::string& value);
    // The stages that have a stage tutorial, in the order of the "TutorialLook" flags.
    std::array<int, 20> arrTutorialStageIndex{1,  2,  3,  4,  8,  9,   10,  11,  17,  38,
                                              47, 54, 68, 75, 81, 115, 180, 202, 237, 273};
    int Int_Tutorial_Recollection() const { return tutorial_Recollection; }
    void SetInt_Tutorial_Recollection(int value);
    int Int_Tutorial_Music() const { return tutorial_Music; }
    void SetInt_Tutorial_Music(int value);
    int Int_Tutorial_Gallery() const { return tutorial_Gallery; }
    void SetInt_Tutorial_Gallery(int value);
    // 1 = muted.
    int bBgmMute() const { return m_bBgmMute; }
    void SetbBgmMute(int value);
    int bWaveMute() const { return m_bWaveMute; }
    void SetbWaveMute(int value);
    int bVoiceMute() const { return m_bVoiceMute; }
    void SetbVoiceMute(int value);
    // Silent sign-in at the title ("isAutoLogin", true until set).
    bool isAutoLogin() const;
    void SetisAutoLogin(bool value);

    // Gallery: gauge levels and blockers (the gallery changes them and calls the Save operations).
    int NowLevel = 0;
    int PastLevel = 0;
    int PictureLevel = -1;
    int PicturePastLevel = -1;
    int Plus_DisBlock = 0;
    // One more blocker destroyed toward the gallery's gauge (saved by SavePlusDisBlock).
    void PlusDisBlock() { ++Plus_DisBlock; }
    int DisBlockPastBlock = 0;
    // Per picture 0..17: unlocked with its coin reward unclaimed, and not yet opened since its unlock.
    std::map<int, int> PictureA;
    std::map<int, int> LookPicture;
    // The gallery rows (OnlyRead 999, by Index) and the per-picture values taken from them.
    std::vector<TableRow<PictureDataTitle::TableDialog>> GalleryData;
    std::vector<TableRow<PictureDataMent::TableDialog>> GalleryMentData;
    std::map<int, int> LevelToCount;
    std::map<int, int> RewardGold;
    std::map<int, std::string> Picture_Ment;
    std::map<int, std::string> Picture_SpriteName;
    std::map<int, int> Picture_Chapter;
    // The gallery state is loaded.
    bool LoadPictrue = false;
    // The last text of NowDateTime_YYYYMMDD.
    mutable std::string DateTime_YYYYMMDD;
    // Star totals per 100 stages, filled by the lobby.
    std::array<int, 30> StarTotal_100Stage{};
    void SetStarTotal_100Stage(const std::array<int, 30>& totals) { StarTotal_100Stage = totals; }

    void SavePictureIsNewData(int NewOrOld, int Index);
    void SavePictureIsLookData(int LookOrNoLook, int Index);
    void SaveDisBlockNowLevel();
    void SaveDisBlockPastLevell();
    void SavePlusDisBlock();
    void SaveDisBlockPastBlock();
    void SavePictureLevel();
    void SavePicturePastLevel();
    // Ask the table registry to write the unlock-date and reward-claim lists (false when it could not).
    bool SaveJsonDataFile();
    bool SaveJsonDataRewordFile();
    // Loads the gallery state (the loading screen calls it).
    void LoadPictureIsNew();
    void LoadPictureTable();
    // An unlocked picture's reward is waiting to be claimed.
    bool NoGetGelleryReward() const;

    // Gallery rules (ProfileStateGallery.cpp); each change is stored at once.
    // Blocks that earn the picture of `level`: LevelToCount, never below 1.
    int GalleryLevelCount(int level) const;
    // The chapter of the next picture to unveil (picture PastLevel, picture 17 at the top) is reached.
    bool GalleryGateOpen() const;
    // One step of the catch-up of unveils: the picture whose unveil replays (its reward still waits),
    // or -1; `more` when the unveiled range grew by one and another step follows.
    struct GalleryCatchUp {
        int replay = -1;
        bool more = false;
    };
    GalleryCatchUp GalleryCatchUpStep();
    bool GalleryAtTop() const;
    // At the top level pending blocks are dropped.
    void GalleryDropBacklogAtTop();
    // The gauge's fill, 0..1 (1 at the top).
    float GalleryFill() const;
    // One pending block charged; true when it completed the level (level and picture raised).
    bool GalleryChargeBlock();
    // Every pending block charged at once; the pictures earned, in order.
    std::vector<int> GallerySkipCharge();
    // After a gained level: the next picture is unveiled when its gate is open (true), else it stays
    // behind its lock (false).
    bool GalleryUnveilEarned();
    // A picture earned: its new mark, and today's date unless it has one (the date file written).
    void GalleryMarkEarned(int index);
    // An unveil finished: the viewer types the picture's texts out on the next view.
    void GalleryMarkUnveiled(int index);
    // The viewer's look flag of a picture as it stood, then cleared: the texts type out on that view only.
    int GalleryTakeLook(int index);
    // The picture's coin reward is not collected yet.
    bool GalleryRewardWaiting(int index) const;
    // The picture's reward collected once: its new mark off, its reward entry "false" written, its coins
    // credited. The coins credited (0 when there was nothing to collect).
    int GalleryCollectReward(int index);

    // The table registry's host.
    LanguageType CurLanguageType() const override;
    bool HasKey(const std::string& key) const override;
    std::optional<std::string> GetStoredString(const std::string& key) const override;
    std::vector<std::string>& SaveJsonData() override { return mSaveJsonData; }
    std::vector<std::string>& SaveJsonReword() override { return mSaveJsonReword; }
    // Today as "yyyy. MM. dd" (also kept in DateTime_YYYYMMDD).
    std::string NowDateTime_YYYYMMDD() const override;
    std::string MinDateTimeText() const override;

    // The stored stage stars and clear flags, for LoadLevelTables.
    StageProgressStore& StoredStageProgress() { return mStageProgress; }

  protected:
    // Init's steps 4 to 16 (the stored profile and the daily-reset values).
    void LoadProfile();

  private:
    void GalleryRaiseLevel();
    // The value's setter with its stored value, else a new player's (a single whole number).
    void Load(ProfileField field);
    void LoadGuides();

    int m_iClearLevel = 0;
    int m_RecentStageNum = 1;
    int m_ContinueStage = 0;
    int m_MaxContinueStage = 0;
    int m_FirstAccess = 1;
    int m_FirstLobby = 1;
    int m_iCoin = 0;
    int m_iCoinDiff = 0;
    int m_StarBoxCount = 0;
    int m_Int_ChapterNumber = 1;
    int m_Int_EpisodeNumber = 1;
    int m_Int_EpFirstLook = 0;
    int m_NowRewardChapter = 1;
    int m_Int_EpisodeReplay = 0;
    int m_IsEpReward = 0;
    int m_IsRewarding = 0;
    int m_Int_IsEpAllEnd = 0;
    int m_Int_EpUnlock = 0;
    int m_Int_ExistResult = 0;
    int m_EpProgressValue = 0;
    int m_Int_MusicUnlock = 0;
    int m_Int_GetPreMusic = 0;
    int m_Int_IsPreReserveReward = 0;
    std::string m_TutorialLook;
    int tutorial_Recollection = 0;
    int tutorial_Music = 0;
    int tutorial_Gallery = 0;
    int m_bBgmMute = 0;
    int m_bWaveMute = 0;
    int m_bVoiceMute = 0;
    std::vector<std::string> mSaveJsonData;
    std::vector<std::string> mSaveJsonReword;
    PlayerPrefsStageProgress mStageProgress;
};
