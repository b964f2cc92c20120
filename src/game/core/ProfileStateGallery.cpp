// The gallery's rules on the profile: the level counts, the chapter gate, the catch-up of unveils,
// the charging of blocks one at a time or all at once, and the marks of an earned or viewed picture.
#include <algorithm>

#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/ProfileState.h"

int ProfileState::GalleryLevelCount(int level) const {
    // A level with no entry, or one of 0 or less, counts as 1. GalleryFill therefore never divides
    // by zero, and each pass of GallerySkipCharge uses up at least one block.
    auto it = LevelToCount.find(level);
    return it == LevelToCount.end() ? 1 : std::max(1, it->second);
}

bool ProfileState::GalleryGateOpen() const {
    // The clamp keeps the index on a real picture once PastLevel has reached kPictureCount. A
    // picture with no chapter entry needs chapter 0, so it is not held back.
    const int next = std::clamp(PastLevel, 0, kPictureCount - 1);
    auto it = Picture_Chapter.find(next);
    const int chapter = it == Picture_Chapter.end() ? 0 : it->second;
    return Int_ChapterNumber() >= chapter;
}

ProfileState::GalleryCatchUp ProfileState::GalleryCatchUpStep() {
    GalleryCatchUp step;
    if (!GalleryGateOpen() || NowLevel == 0 || PastLevel > kPictureCount || PastLevel > NowLevel) return step;
    // The replay is picked before the indices move, so it is the last picture already unveiled.
    // With NowLevel 3, PastLevel 1 and PicturePastLevel 0, open gates and all rewards waiting,
    // successive steps replay 0, 1 and 2, and the third leaves `more` false.
    if (auto it = PictureA.find(PicturePastLevel); it != PictureA.end() && it->second == 1)
        step.replay = PicturePastLevel;
    // Ends once the unveiled range has reached the level, so every pass makes progress.
    if (PastLevel < NowLevel) {
        ++PastLevel;
        ++PicturePastLevel;
        SaveDisBlockPastLevell();
        SavePicturePastLevel();
        step.more = true;
    }
    return step;
}

bool ProfileState::GalleryAtTop() const {
    return NowLevel >= kPictureCount;
}

void ProfileState::GalleryDropBacklogAtTop() {
    DisBlockPastBlock = 0;
    Plus_DisBlock = 0;
    SaveDisBlockPastBlock();
    SavePlusDisBlock();
}

float ProfileState::GalleryFill() const {
    if (GalleryAtTop()) return 1.0f;
    return static_cast<float>(DisBlockPastBlock) / static_cast<float>(GalleryLevelCount(NowLevel));
}

void ProfileState::GalleryRaiseLevel() {
    // Level and picture index rise together; from their defaults of 0 and -1 the picture stays one
    // below the level.
    ++NowLevel;
    ++PictureLevel;
    SaveDisBlockNowLevel();
    SavePictureLevel();
}

bool ProfileState::GalleryChargeBlock() {
    if (Plus_DisBlock <= 0 || GalleryAtTop()) return false;
    --Plus_DisBlock;
    ++DisBlockPastBlock;
    SavePlusDisBlock();
    SaveDisBlockPastBlock();
    // The count is read for the current level, so this test has to come before the level is
    // raised.
    if (DisBlockPastBlock < GalleryLevelCount(NowLevel)) return false;
    DisBlockPastBlock = 0;
    SaveDisBlockPastBlock();
    GalleryRaiseLevel();
    return true;
}

std::vector<int> ProfileState::GallerySkipCharge() {
    std::vector<int> earned;
    // Gauge 2 with 10 pending gives 12: counts of 5 and then 6 raise two levels and leave 1 in the
    // gauge.
    int total = DisBlockPastBlock + std::max(0, Plus_DisBlock);
    while (!GalleryAtTop()) {
        const int rest = total - GalleryLevelCount(NowLevel);
        if (rest < 0) break;
        GalleryRaiseLevel();
        // PictureLevel is read after the raise, so it names the picture just earned.
        earned.push_back(PictureLevel);
        total = rest;
    }
    DisBlockPastBlock = GalleryAtTop() ? 0 : total;
    Plus_DisBlock = 0;
    SaveDisBlockPastBlock();
    SavePlusDisBlock();
    return earned;
}

bool ProfileState::GalleryUnveilEarned() {
    if (!GalleryGateOpen() || PastLevel >= NowLevel) return false;
    ++PastLevel;
    ++PicturePastLevel;
    SaveDisBlockPastLevell();
    SavePicturePastLevel();
    return true;
}

void ProfileState::GalleryMarkEarned(int index) {
    if (index < 0 || index >= kPictureCount) return;
    SavePictureIsNewData(1, index);
    std::vector<std::string>& dates = SaveJsonData();
    // Only an entry still holding the minimum date is replaced, so marking a picture again keeps
    // its first date.
    if (index < static_cast<int>(dates.size()) && dates[static_cast<size_t>(index)] == MinDateTimeText())
        dates[static_cast<size_t>(index)] = NowDateTime_YYYYMMDD();
    SaveJsonDataFile();
}

void ProfileState::GalleryMarkUnveiled(int index) {
    SavePictureIsLookData(1, index);
}

int ProfileState::GalleryTakeLook(int index) {
    auto it = LookPicture.find(index);
    const int look = it == LookPicture.end() ? 0 : it->second;
    if (look == 1) SavePictureIsLookData(0, index);
    return look;
}

bool ProfileState::GalleryRewardWaiting(int index) const {
    if (index < 0 || index >= static_cast<int>(mSaveJsonReword.size())) return false;
    // Any text other than "false" means waiting; an index beyond the loaded list does not.
    return mSaveJsonReword[static_cast<size_t>(index)] != "false";
}

int ProfileState::GalleryCollectReward(int index) {
    if (!GalleryRewardWaiting(index)) return 0;
    SavePictureIsNewData(0, index);
    // The entry is closed before the coins are added, so a repeated call stops at the check above
    // and credits nothing. A missing or negative amount credits 0 but still closes the reward.
    mSaveJsonReword[static_cast<size_t>(index)] = "false";
    SaveJsonDataRewordFile();
    auto it = RewardGold.find(index);
    const int coins = it == RewardGold.end() ? 0 : std::max(0, it->second);
    SetiCoin(iCoin() + coins);
    return coins;
}
