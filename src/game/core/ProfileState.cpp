// The game manager's stored profile and the gallery state.
#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "game/core/Constant.h"
#include "game/core/DateTime.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredBool.h"
#include "game/core/VoiceManager.h"
#include "game/data/TableReader.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

using F = ProfileField;

// `field` is a reference to the member, so memory and the store change in the same call and the
// getters see the new value at once. `index` matters only for list entries.
void Store(ProfileField f, int& field, int value, int index = 0) {
    field = value;
    Prefs::SetInt(ProfileStoreKey(f, index), value);
}

// The stored value when the key is there (the store's default when its check fails), else a new
// player's.
int StoredInt(ProfileField f, int index = 0) {
    // A stored 0 is not the same as a missing key: a player who spent everything reads 0 coins,
    // while a new player without the key reads 500.
    const std::string key = ProfileStoreKey(f, index);
    return Prefs::HasKey(key) ? Prefs::GetInt(key) : ProfileFieldOf(f).fallback;
}

// The count itself is outside: with a count of 3, indexes 0 to 2 pass, while -1 and 3 are logged
// and refused. Callers must test the answer before touching their array.
bool InRange(const char* what, int index, int count) {
    if (index >= 0 && index < count) return true;
    engine::LogError(std::string("profile: ") + what + " index " + std::to_string(index) + " is outside 0.." +
                     std::to_string(count - 1) + "; nothing changed");
    return false;
}

// The index is padded to two digits, so picture 7 is stored under "PictureIsNewData_07". Savers
// and the loader must share this format, or saved flags would not be found again.
std::string PictureKey(const char* family, int index) {
    char key[48];
    std::snprintf(key, sizeof key, "%s%02d", family, index);
    return key;
}

}  // namespace

// Progress and currencies.

void ProfileState::SetiClearLevel(int value) {
    Store(F::iClearLevel, m_iClearLevel, value);
}
void ProfileState::SetRecentStageNum(int value) {
    Store(F::RecentStageNum, m_RecentStageNum, value);
}
void ProfileState::SetContinueStage(int value) {
    Store(F::ContinueStage, m_ContinueStage, value);
}
void ProfileState::SetMaxContinueStage(int value) {
    Store(F::MaxContinueStage, m_MaxContinueStage, value);
}
void ProfileState::SetFirstAccess(int value) {
    Store(F::FirstAccess, m_FirstAccess, value);
}
void ProfileState::SetFirstLobby(int value) {
    Store(F::FirstLobby, m_FirstLobby, value);
}
void ProfileState::SetiCoin(int value) {
    Store(F::iCoin, m_iCoin, value);
}
// One mark per transaction; the value 1 under this key means its coins have already been added.
std::string ProfileState::StoreCreditedKey(const std::string& transactionId) {
    return "StoreCredited_" + transactionId;
}

// Returns the coins added by this call, so a repeated transaction, an empty id, a count of 0 or
// less and a failed write all give 0. With 500 coins, a first purchase of 100 leaves 600 and
// returns 100; the same id again returns 0 and leaves 600.
int ProfileState::CreditStorePurchase(const std::string& transactionId, int coins) {
    if (transactionId.empty() || coins <= 0) return 0;
    const std::string mark = StoreCreditedKey(transactionId);
    if (Prefs::GetInt(mark) == 1) return 0;
    const int next = m_iCoin + coins;
    // Balance and mark go in one write. Stored separately, a stop between the two could leave the
    // coins without their mark, and the next delivery would pay them again.
    if (!Prefs::SetInts({{ProfileStoreKey(F::iCoin), next}, {mark, 1}})) {
        engine::LogError("profile: the purchase " + transactionId + " could not be stored; not credited");
        return 0;
    }
    // The balance in memory moves only after the write succeeded, so a purchase that was refused
    // can be tried again from the old balance.
    m_iCoin = next;
    return coins;
}

void ProfileState::SetiCoinDiff(int value) {
    Store(F::iCoinDiff, m_iCoinDiff, value);
}
// Stars above the maximum are dropped both in memory and in the store. Loading passes through here
// too, so a stored count that is too high is cut at start.
void ProfileState::SetStarBoxCount(int value) {
    Store(F::StarCount, m_StarBoxCount, std::min(value, Constant::MaxStarCount));
}

// Only the presence of the keys counts, not their values. The first key is tested first, so the
// goal stays 10 until it exists, then is 30 until the second exists, and after that the constant.
int ProfileState::GetStarBoxGoalCount() const {
    if (!Prefs::HasKey("FirstStarBoxCount")) return 10;
    if (!Prefs::HasKey("SecondBoxStarCount")) return 30;
    return Constant::StarGoalCount;
}

// Reaching the goal exactly is enough: with neither box key stored, 10 stars answer true and 9
// answer false.
bool ProfileState::IsStarBoxCountPossible() const {
    return m_StarBoxCount >= GetStarBoxGoalCount();
}

// A bad index is logged and reads as 0, which a caller can't tell from an empty stock.
int ProfileState::GetItemNum(int iType) const {
    return InRange("item", iType, kItemCount) ? iItemNum[static_cast<size_t>(iType)] : 0;
}

void ProfileState::SetItemNum(int iType, int iNum) {
    if (!InRange("item", iType, kItemCount)) return;
    Store(F::ItemNum, iItemNum[static_cast<size_t>(iType)], iNum, iType);
}

int ProfileState::GetBoostNum(int index) const {
    return InRange("boost", index, kBoostCount) ? BoostNum[static_cast<size_t>(index)] : 0;
}

void ProfileState::SetBoostNum(int iIndex, int Charge) {
    if (!InRange("boost", iIndex, kBoostCount)) return;
    Store(F::BoostNum, BoostNum[static_cast<size_t>(iIndex)], Charge, iIndex);
}

// The range is tested here because the array is read before SetBoostNum makes its own test. The
// count stops at 0: using a boost at 2 leaves 1, using one at 0 leaves 0.
void ProfileState::UseBoostNum(int iIndex) {
    if (!InRange("boost", iIndex, kBoostCount)) return;
    SetBoostNum(iIndex, std::max(BoostNum[static_cast<size_t>(iIndex)] - 1, 0));
}

// Adds to the current count, where SetBoostNum replaces it: 2 held plus a Charge of 3 stores 5.
// The array is read first, hence the range test before it.
void ProfileState::PlusBoostNum(int iIndex, int Charge) {
    if (!InRange("boost", iIndex, kBoostCount)) return;
    SetBoostNum(iIndex, BoostNum[static_cast<size_t>(iIndex)] + Charge);
}

// Story.

int ProfileState::ReadChapter(int chapter, const char* from) {
    // At least 1, because std::clamp needs an upper bound that is not below the lower one, even
    // when the count of shipped chapters is 0.
    const int last = std::max(TableReader::ShippedChapterCount(), 1);
    // With 5 shipped chapters, 3 passes unchanged, 7 becomes 5 and 0 becomes 1. `from` only names
    // the source in the log; storing the corrected number is left to the caller.
    if (chapter >= 1 && chapter <= last) return chapter;
    const int kept = std::clamp(chapter, 1, last);
    engine::LogError(std::string("profile: chapter ") + std::to_string(chapter) + " from " + from +
                     " is outside the shipped chapters 1.." + std::to_string(last) + "; chapter " +
                     std::to_string(kept) + " is used");
    return kept;
}

void ProfileState::SetInt_ChapterNumber(int value) {
    Store(F::ChapterNum, m_Int_ChapterNumber, value);
}
void ProfileState::SetInt_EpisodeNumber(int value) {
    Store(F::EpisodeNum, m_Int_EpisodeNumber, value);
}
void ProfileState::SetInt_EpFirstLook(int value) {
    Store(F::EpFirstLook, m_Int_EpFirstLook, value);
}
// Chapter, episode and the first-look flag belong together, so they go out in one write instead of
// through the three setters, which would store a new chapter beside an old episode in between.
void ProfileState::AdvanceStory(int chapter, int episode) {
    m_Int_ChapterNumber = chapter;
    m_Int_EpisodeNumber = episode;
    m_Int_EpFirstLook = 0;
    Prefs::SetInts({{ProfileStoreKey(F::ChapterNum), chapter},
                    {ProfileStoreKey(F::EpisodeNum), episode},
                    {ProfileStoreKey(F::EpFirstLook), 0}});
}

void ProfileState::SetNowRewardChapter(int value) {
    Store(F::NowRewardChapter, m_NowRewardChapter, value);
}
void ProfileState::SetInt_EpisodeReplay(int value) {
    Store(F::EpReplay, m_Int_EpisodeReplay, value);
}
void ProfileState::SetIsEpReward(int value) {
    Store(F::IsEpReward, m_IsEpReward, value);
}
void ProfileState::SetIsRewarding(int value) {
    Store(F::IsRewarding, m_IsRewarding, value);
}
void ProfileState::SetInt_IsEpAllEnd(int value) {
    Store(F::IsEpAllEnd, m_Int_IsEpAllEnd, value);
}
void ProfileState::SetInt_EpUnlock(int value) {
    Store(F::EpUnlock, m_Int_EpUnlock, value);
}
void ProfileState::SetInt_ExistResult(int value) {
    Store(F::ExistResult, m_Int_ExistResult, value);
}
void ProfileState::SetEpProgressValue(int value) {
    Store(F::EpProgressValue, m_EpProgressValue, value);
}
// The title has no member in memory: each call reads the store, so callers that need it often
// should keep their own copy.
std::string ProfileState::Str_EpisodeTitle() const {
    const ProfileFieldRow& row = ProfileFieldOf(F::EpisodeTitle);
    return Prefs::GetString(row.key, row.textFallback);
}
void ProfileState::SetStr_EpisodeTitle(const std::string& value) {
    Prefs::SetString(ProfileFieldOf(F::EpisodeTitle).key, value);
}

// Meta-game.

void ProfileState::SetInt_MusicUnlock(int value) {
    Store(F::MusicUnlock, m_Int_MusicUnlock, value);
}
void ProfileState::SetInt_GetPreMusic(int value) {
    Store(F::GetPreMusic, m_Int_GetPreMusic, value);
}
void ProfileState::SetInt_IsPreReserveReward(int value) {
    Store(F::IsPreReserveReward, m_Int_IsPreReserveReward, value);
}

// Guides, sound and sign-in.

void ProfileState::SetTutorialLook(const std::string& value) {
    m_TutorialLook = value;
    Prefs::SetString(ProfileFieldOf(F::TutorialLook).key, value);
}
void ProfileState::SetInt_Tutorial_Recollection(int value) {
    Store(F::TutorialRecollection, tutorial_Recollection, value);
}
void ProfileState::SetInt_Tutorial_Music(int value) {
    Store(F::TutorialMusic, tutorial_Music, value);
}
void ProfileState::SetInt_Tutorial_Gallery(int value) {
    Store(F::TutorialGallery, tutorial_Gallery, value);
}
void ProfileState::SetbBgmMute(int value) {
    Store(F::BgmMute, m_bBgmMute, value);
}
void ProfileState::SetbWaveMute(int value) {
    Store(F::WaveMute, m_bWaveMute, value);
}
void ProfileState::SetbVoiceMute(int value) {
    Store(F::VoiceMute, m_bVoiceMute, value);
}

bool ProfileState::isAutoLogin() const {
    // Anything but a stored "false" signs in.
    const ProfileFieldRow& row = ProfileFieldOf(F::isAutoLogin);
    // The default has two uses below: its text stands in for a missing key, and its value for a
    // text that Parse does not accept.
    const bool fallback = row.fallback != 0;
    return StoredBool::Parse(Prefs::GetString(row.key, StoredBool::Text(fallback))).value_or(fallback);
}

void ProfileState::SetisAutoLogin(bool value) {
    Prefs::SetString(ProfileFieldOf(F::isAutoLogin).key, StoredBool::Text(value));
}

// Init, steps 4 to 16.
void ProfileState::LoadProfile() {
    GameManager& gm = Hub();
    // Every value read is stored back: one commit for all of them.
    EncryptedPlayerPrefs::OneCommit oneCommit;
    // oneCommit lives until the method returns, so the game manager's LoadStored calls further
    // down fall inside the same commit.
    Load(F::iClearLevel);

    Load(F::iCoin);
    // Starts from the balance just loaded, so iCoin must be loaded before it; the stored iCoinDiff
    // is overwritten without being read.
    SetiCoinDiff(m_iCoin);
    // A stage to continue does not outlive a restart, unlike MaxContinueStage, which is read back.
    SetContinueStage(0);
    Load(F::MaxContinueStage);
    Load(F::StarCount);
    gm.LoadStorediAdTime();

    // The list rows have no setter for Load to call, so each entry goes through its indexed
    // setter. A new player gets 1 of each.
    for (int i = 0; i < kItemCount; ++i) SetItemNum(i, StoredInt(F::ItemNum, i));
    for (int i = 0; i < kBoostCount; ++i) SetBoostNum(i, StoredInt(F::BoostNum, i));

    // The corrected chapter is stored, so a number outside the shipped chapters is reported once
    // and not at each start, as long as the shipped count stays the same.
    SetInt_ChapterNumber(ReadChapter(StoredInt(F::ChapterNum), "the store"));
    for (F f : {F::EpisodeNum, F::EpFirstLook, F::NowRewardChapter, F::RecentStageNum, F::FirstAccess})
        Load(f);
    // Replay mode is reset at each load, whatever was stored.
    SetInt_EpisodeReplay(0);
    for (F f : {F::IsEpReward, F::IsRewarding, F::IsEpAllEnd, F::MusicUnlock, F::EpUnlock}) Load(f);
    SetFirstLobby(1);
    Load(F::IsPreReserveReward);
    Load(F::ExistResult);

    // A stored text is written back, but a new player's default stays in memory only, and its key
    // first appears when SetTutorialLook is called.
    const ProfileFieldRow& look = ProfileFieldOf(F::TutorialLook);
    if (Prefs::HasKey(look.key))
        SetTutorialLook(Prefs::GetString(look.key));
    else
        m_TutorialLook = look.textFallback;

    Load(F::EpProgressValue);

    for (F f : {F::BgmMute, F::WaveMute, F::VoiceMute}) Load(f);
    // The sound and voice managers take the flags (which makes them).
    if (SoundManager* sound = SoundManager::Instance()) {
        // Copies the flags, so the mute values must be loaded before this point; a later change of
        // the profile value does not reach the manager by itself.
        sound->mbBGMMute = bBgmMute();
        sound->mbEffectWaveMute = bWaveMute();
    }
    // Takes the value of bVoiceMute as it is, not inverted, in spite of the member's name.
    if (VoiceManager* voice = VoiceManager::Instance()) voice->SetVoiceOnTrue = bVoiceMute();

    LoadGuides();

    Load(F::GetPreMusic);
    gm.LoadStoredCheckFreeCoin();

    gm.LoadStoredAdmission();
    gm.LoadStoredTimeAdmission();
    gm.LoadStoredSpinDateTime();
    gm.LoadStoredUseSpin();
}

// Reads the value and hands it to its own setter, so any limit there applies, and stores it back.
// Only rows built by Int may be passed: list, text and true/false rows have a null setter, and
// calling through it is undefined.
void ProfileState::Load(ProfileField field) {
    (this->*ProfileFieldOf(field).set)(StoredInt(field));
}

// Assigns the members directly, so unlike Load this writes nothing back to the store.
void ProfileState::LoadGuides() {
    tutorial_Recollection = StoredInt(F::TutorialRecollection);
    tutorial_Music = StoredInt(F::TutorialMusic);
    tutorial_Gallery = StoredInt(F::TutorialGallery);
}

// Gallery.

void ProfileState::SavePictureIsNewData(int NewOrOld, int Index) {
    if (!InRange("picture", Index, kPictureCount)) return;
    // Memory keeps the number as given, while the store gets 1 for 1 and 0 for anything else. Pass
    // only 0 or 1 so that both agree after a reload.
    PictureA[Index] = NewOrOld;
    Prefs::SetInt(PictureKey("PictureIsNewData_", Index), NewOrOld == 1 ? 1 : 0);
}

void ProfileState::SavePictureIsLookData(int LookOrNoLook, int Index) {
    if (!InRange("picture", Index, kPictureCount)) return;
    LookPicture[Index] = LookOrNoLook;
    Prefs::SetInt(PictureKey("PictureIsLookData_", Index), LookOrNoLook == 1 ? 1 : 0);
}

// This saver and the five after it write the member as it stands now, so the caller changes the
// member first. Their keys must match the ones in LoadPictureIsNew.
void ProfileState::SaveDisBlockNowLevel() {
    Prefs::SetInt("DisBlockNowLevel", NowLevel);
}
void ProfileState::SaveDisBlockPastLevell() {
    Prefs::SetInt("DisBlockPastLevel", PastLevel);
}
void ProfileState::SavePlusDisBlock() {
    Prefs::SetInt("Plus_DisBlockSave", Plus_DisBlock);
}
void ProfileState::SaveDisBlockPastBlock() {
    Prefs::SetInt("DisBlockPastBlock", DisBlockPastBlock);
}
void ProfileState::SavePictureLevel() {
    Prefs::SetInt("PictureLevel", PictureLevel);
}
void ProfileState::SavePicturePastLevel() {
    Prefs::SetInt("PicturePastLevel", PicturePastLevel);
}

// False means the registry is absent or the writer reported failure, so callers should not take
// the dates as saved without testing it.
bool ProfileState::SaveJsonDataFile() {
    TableReader* reader = TableReader::Instance();
    if (!reader) {
        engine::LogError("profile: no table registry to write the picture unlock dates");
        return false;
    }
    return reader->SaveDateJsonFile();
}

bool ProfileState::SaveJsonDataRewordFile() {
    TableReader* reader = TableReader::Instance();
    if (!reader) {
        engine::LogError("profile: no table registry to write the picture rewards");
        return false;
    }
    return reader->SaveDataJsonRewordFile();
}

// Rebuilds the gallery state in dependent steps: level counters, picture flags, the registry's
// files, then the sorted rows and the maps made from them. Lists are cleared before they are
// filled, so it can run again without doubling entries. Without a registry the counters and flags
// still load, and the rows stay empty.
void ProfileState::LoadPictureIsNew() {
    struct Level {
        const char* key;
        int* field;
        int fallback;
    };
    const Level levels[] = {
        {"DisBlockNowLevel", &NowLevel, 1},       {"DisBlockPastLevel", &PastLevel, 1},
        {"PictureLevel", &PictureLevel, 0},       {"PicturePastLevel", &PicturePastLevel, 0},
        {"Plus_DisBlockSave", &Plus_DisBlock, 0}, {"DisBlockPastBlock", &DisBlockPastBlock, 0},
    };
    for (const Level& l : levels) {
        if (Prefs::HasKey(l.key)) {
            *l.field = Prefs::GetInt(l.key);
        } else {
            *l.field = l.fallback;
            // Defaults are written out on first use, so the next load finds the key and takes the
            // stored branch.
            Prefs::SetInt(l.key, l.fallback);
        }
    }

    PictureA.clear();
    LookPicture.clear();
    TableReader* reader = TableReader::Instance();
    if (reader) {
        reader->LoadDateJsonFile();
        reader->LoadDateJsonRewordFile();
    } else {
        engine::LogError("profile: no table registry; the gallery lists and rows are not loaded");
    }

    for (int i = 0; i < kPictureCount; ++i) {
        const std::string key = PictureKey("PictureIsNewData_", i);
        if (Prefs::HasKey(key)) {
            PictureA[i] = Prefs::GetInt(key) != 0 ? 1 : 0;
        } else {
            // Only picture 0 starts with the flag set for a new player. On the stored branch any
            // nonzero number becomes 1, which keeps the comparison with 1 in NoGetGelleryReward
            // valid.
            PictureA[i] = i == 0 ? 1 : 0;
            Prefs::SetInt(key, PictureA[i]);
        }
    }
    for (int i = 0; i < kPictureCount; ++i) {
        const std::string key = PictureKey("PictureIsLookData_", i);
        if (Prefs::HasKey(key)) {
            LookPicture[i] = Prefs::GetInt(key) != 0 ? 1 : 0;
        } else {
            LookPicture[i] = 1;
            Prefs::SetInt(key, 1);
        }
    }

    LoadPictrue = true;

    GalleryData.clear();
    GalleryMentData.clear();
    if (reader) {
        // Only rows whose OnlyRead is 999 enter the two lists; the others stay in the registry's
        // table.
        for (auto& row : reader->GetGalleryAll())
            if (row->OnlyRead() == 999) GalleryData.push_back(row);
        for (auto& row : reader->GetMentAll())
            if (row->OnlyRead() == 999) GalleryMentData.push_back(row);
        // The position after sorting becomes the picture number, so the order matters beyond
        // display. The stable sort keeps rows with an equal Index in table order, which makes the
        // numbering repeatable.
        std::stable_sort(GalleryData.begin(), GalleryData.end(),
                         [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
        std::stable_sort(GalleryMentData.begin(), GalleryMentData.end(),
                         [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    }
    // Must follow the sort, because it numbers the pictures by their position in GalleryData.
    LoadPictureTable();
}

void ProfileState::LoadPictureTable() {
    LevelToCount.clear();
    RewardGold.clear();
    Picture_Ment.clear();
    Picture_SpriteName.clear();
    Picture_Chapter.clear();
    // A table with too many rows is cut at kPictureCount. With only 5 rows the maps get keys 0 to
    // 4, so readers must expect a picture without an entry.
    const int rows = static_cast<int>(std::min<size_t>(GalleryData.size(), kPictureCount));
    if (rows < kPictureCount) {
        engine::LogError("profile: the gallery table holds " + std::to_string(GalleryData.size()) +
                         " pictures, 18 are needed; the rest have no values");
    }
    for (int key = 0; key < rows; ++key) {
        const auto& row = GalleryData[static_cast<size_t>(key)];
        // Every count must be at least 1: the gauge divides by it.
        if (row->Count() < 1)
            engine::LogError("profile: gallery table row " + std::to_string(row->Index()) + " (picture " +
                             std::to_string(key) + ") has Count " + std::to_string(row->Count()) +
                             "; refused, the picture takes 1 block");
        // Repeats the limit the log line announces: a Count of 0 or -3 becomes 1, while 4 stays 4.
        LevelToCount[key] = std::max(1, row->Count());
        RewardGold[key] = row->RewardGold();
        Picture_Ment[key] = TableText(row->Ment());
        Picture_SpriteName[key] = TableText(row->PictureName());
        Picture_Chapter[key] = row->Chapter();
    }
}

// The first picture that has both its reward entry at "True" and its flag at 1 decides the answer,
// and later ones are not looked at. The division drops the remainder: in chapter 3, NowLevel 8
// gives 2 < 3, true, while NowLevel 9 gives 3 < 3, false.
bool ProfileState::NoGetGelleryReward() const {
    for (size_t i = 0; i < mSaveJsonReword.size(); ++i) {
        // find is used because this method is const and operator[] would insert; a reward entry
        // with no matching picture is skipped.
        auto it = PictureA.find(static_cast<int>(i));
        if (mSaveJsonReword[i] == "True" && it != PictureA.end() && it->second == 1)
            return NowLevel / 3 < m_Int_ChapterNumber;
    }
    return false;
}

// The table registry's host.

LanguageType ProfileState::CurLanguageType() const {
    return Hub().meCurLanguageType;
}

bool ProfileState::HasKey(const std::string& key) const {
    return Prefs::HasKey(key);
}

// An empty optional means the key is absent, which keeps that case apart from a stored empty text.
std::optional<std::string> ProfileState::GetStoredString(const std::string& key) const {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return Prefs::GetString(key);
}

// Month and day are padded to two digits, so the fifth of March ends in "03. 05". The text is also
// left in the member DateTime_YYYYMMDD, so this const call changes state that other readers can
// see.
std::string ProfileState::NowDateTime_YYYYMMDD() const {
    const DateTime now = DateTime::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d. %02d. %02d", now.Year(), now.Month(), now.Day());
    DateTime_YYYYMMDD = text;
    return DateTime_YYYYMMDD;
}

std::string ProfileState::MinDateTimeText() const {
    return TableReader::CultureMinDateTime();
}
