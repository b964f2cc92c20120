#pragma once

// The kind of game event that may unlock an achievement (GameManager::UnlockAchievement).
enum class AchieveState {
    None = 0,
    Gold = 1,
    Music = 2,
    Memory = 3,
    Reward = 4,
    ActiveTalk = 5,
    BuyProduct = 6,
    BuyAdmission = 7,
    Quiz = 8,
    StarCollect = 9,
    UseItem = 10,
    StageClear = 11,
    StageFail = 12,
    GetStar = 13,
};
