#pragma once
#include <array>
#include <cstddef>
#include <string>

class ProfileState;

// How the store keeps a profile value.
enum class StoredType {
    Int,        // a whole number
    Text,       // a text
    TrueFalse,  // the text "True" or "False" (StoredBool)
};

// The values of the stored profile (ProfileState), one row each in ProfileFields().
enum class ProfileField {
    iClearLevel,
    RecentStageNum,
    ContinueStage,
    MaxContinueStage,
    FirstAccess,
    FirstLobby,
    iCoin,
    iCoinDiff,
    StarCount,
    ItemNum,
    BoostNum,
    ChapterNum,
    EpisodeNum,
    EpFirstLook,
    NowRewardChapter,
    EpReplay,
    IsEpReward,
    IsRewarding,
    IsEpAllEnd,
    EpUnlock,
    ExistResult,
    EpProgressValue,
    EpisodeTitle,
    MusicUnlock,
    GetPreMusic,
    IsPreReserveReward,
    TutorialLook,
    TutorialRecollection,
    TutorialMusic,
    TutorialGallery,
    BgmMute,
    WaveMute,
    VoiceMute,
    isAutoLogin,
    Count
};

// One stored profile value: where the store keeps it, what a new player starts with, and where the cloud
// payload carries it. The only place these keys are written out.
struct ProfileFieldRow {
    ProfileField field;
    // The store key; entry i of a list is stored under key + i.
    const char* key;
    StoredType type;
    // What a new player starts with: the number (Int; TrueFalse: 1 is true), or the text (Text).
    int fallback;
    const char* textFallback;
    // 1, or the entries of a list.
    int count;
    // The key in the cloud payload (a list is an array there); nullptr when the cloud does not carry it.
    const char* cloudKey;
    // The getter and setter of a single whole number; null for the other values.
    int (ProfileState::*get)() const;
    void (ProfileState::*set)(int);
};

using ProfileFieldTable = std::array<ProfileFieldRow, static_cast<size_t>(ProfileField::Count)>;

// Every row, in ProfileField order.
const ProfileFieldTable& ProfileFields();
const ProfileFieldRow& ProfileFieldOf(ProfileField field);
// The store key of a value, or of entry `index` of a list.
std::string ProfileStoreKey(ProfileField field, int index = 0);
