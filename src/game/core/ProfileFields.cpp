/*
 * Describes each stored profile value once, in a compile-time table that pairs its field with a
 * store key, a type, a new player's value, an optional cloud key and the ProfileState accessors.
 * Small builder functions fill the columns a kind of value doesn't use, so the rows stay short. A
 * static_assert holds the rows to the enum's order, which lets a lookup be a plain array index
 * with no search. ProfileState goes through these lookups for the keys and fallbacks, and calls
 * the setters through the row when it loads a value.
 */
#include "game/core/ProfileFields.h"

#include "game/core/ProfileState.h"

namespace {

using F = ProfileField;
using P = ProfileState;

// Both accessors are required here because ProfileState::Load calls the setter through the row. A
// null cloudKey keeps the value out of the cloud payload.
constexpr ProfileFieldRow Int(F field, const char* key, int fallback, const char* cloudKey,
                              int (P::*get)() const, void (P::*set)(int)) {
    return {field, key, StoredType::Int, fallback, nullptr, 1, cloudKey, get, set};
}
// A list has no accessors, since the row's getter and setter types have no room for an index. It
// must be read entry by entry, and the one fallback serves each entry.
constexpr ProfileFieldRow List(F field, const char* key, int fallback, int count, const char* cloudKey) {
    return {field, key, StoredType::Int, fallback, nullptr, count, cloudKey, nullptr, nullptr};
}
// The text goes in textFallback and the numeric fallback stays 0, so readers of a Text row must
// take textFallback.
constexpr ProfileFieldRow Text(F field, const char* key, const char* fallback) {
    return {field, key, StoredType::Text, 0, fallback, 1, nullptr, nullptr, nullptr};
}
// The default is kept as 1 or 0 because the row has no bool column; isAutoLogin turns it back with
// a test against 0.
constexpr ProfileFieldRow TrueFalse(F field, const char* key, bool fallback) {
    return {field, key, StoredType::TrueFalse, fallback ? 1 : 0, nullptr, 1, nullptr, nullptr, nullptr};
}

// A new value needs an enum entry before Count and a row at the same position. Changing a store
// key makes existing players' values look absent, so they would get the fallback. The cloud key
// may differ from the store key: iClearLevel travels as "Stage".
constexpr ProfileFieldTable kFields = {{
    Int(F::iClearLevel, "iClearLevel", 0, "Stage", &P::iClearLevel, &P::SetiClearLevel),
    Int(F::RecentStageNum, "RecentStageNum", 1, nullptr, &P::RecentStageNum, &P::SetRecentStageNum),
    Int(F::ContinueStage, "ContinueStage", 0, nullptr, &P::ContinueStage, &P::SetContinueStage),
    Int(F::MaxContinueStage, "MaxContinueStage", 0, nullptr, &P::MaxContinueStage, &P::SetMaxContinueStage),
    Int(F::FirstAccess, "FirstAccess", 1, "FirstAccess", &P::FirstAccess, &P::SetFirstAccess),
    Int(F::FirstLobby, "FirstLobby", 1, nullptr, &P::FirstLobby, &P::SetFirstLobby),
    Int(F::iCoin, "iCoin", 500, "Coin", &P::iCoin, &P::SetiCoin),
    Int(F::iCoinDiff, "iCoinDiff", 500, nullptr, &P::iCoinDiff, &P::SetiCoinDiff),
    Int(F::StarCount, "StarCount", 0, "StarCount", &P::StarBoxCount, &P::SetStarBoxCount),
    List(F::ItemNum, "iItemNum_", 1, P::kItemCount, "ItemCount"),
    List(F::BoostNum, "Boost_", 1, P::kBoostCount, "BoostCount"),
    Int(F::ChapterNum, "ChapterNum", 1, "ChapterNum", &P::Int_ChapterNumber, &P::SetInt_ChapterNumber),
    Int(F::EpisodeNum, "EpisodeNum", 1, "EpisodeNum", &P::Int_EpisodeNumber, &P::SetInt_EpisodeNumber),
    Int(F::EpFirstLook, "EpFirstLook", 0, "EpFirstLook", &P::Int_EpFirstLook, &P::SetInt_EpFirstLook),
    Int(F::NowRewardChapter, "NowRewardChapter", 1, nullptr, &P::NowRewardChapter, &P::SetNowRewardChapter),
    Int(F::EpReplay, "EpReplay", 0, nullptr, &P::Int_EpisodeReplay, &P::SetInt_EpisodeReplay),
    Int(F::IsEpReward, "IsEpReward", 0, "IsEpReward", &P::IsEpReward, &P::SetIsEpReward),
    Int(F::IsRewarding, "IsRewarding", 0, "isRewarding", &P::IsRewarding, &P::SetIsRewarding),
    Int(F::IsEpAllEnd, "IsEpAllEnd", 0, "IsEpAllEnd", &P::Int_IsEpAllEnd, &P::SetInt_IsEpAllEnd),
    Int(F::EpUnlock, "EpUnlock", 0, nullptr, &P::Int_EpUnlock, &P::SetInt_EpUnlock),
    Int(F::ExistResult, "ExistResult", 0, nullptr, &P::Int_ExistResult, &P::SetInt_ExistResult),
    Int(F::EpProgressValue, "EpProgressValue", 0, "EpProgressValue", &P::EpProgressValue,
        &P::SetEpProgressValue),
    Text(F::EpisodeTitle, "EpisodeTitle", ""),
    Int(F::MusicUnlock, "MusicUnlock", 0, nullptr, &P::Int_MusicUnlock, &P::SetInt_MusicUnlock),
    Int(F::GetPreMusic, "GetPreMusic", 0, "GetPreMusic", &P::Int_GetPreMusic, &P::SetInt_GetPreMusic),
    Int(F::IsPreReserveReward, "IsPreReserveReward", 0, "IsPreReserveReward", &P::Int_IsPreReserveReward,
        &P::SetInt_IsPreReserveReward),
    // One "1" (not yet shown) per stage tutorial.
    Text(F::TutorialLook, "TutorialLook", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"),
    Int(F::TutorialRecollection, "Tutorial_Recollection", 0, nullptr, &P::Int_Tutorial_Recollection,
        &P::SetInt_Tutorial_Recollection),
    Int(F::TutorialMusic, "Tutorial_Music", 0, nullptr, &P::Int_Tutorial_Music, &P::SetInt_Tutorial_Music),
    Int(F::TutorialGallery, "Tutorial_Gallery", 0, nullptr, &P::Int_Tutorial_Gallery,
        &P::SetInt_Tutorial_Gallery),
    Int(F::BgmMute, "BgmMute", 0, nullptr, &P::bBgmMute, &P::SetbBgmMute),
    Int(F::WaveMute, "WaveMute", 0, nullptr, &P::bWaveMute, &P::SetbWaveMute),
    Int(F::VoiceMute, "VoiceMute", 0, nullptr, &P::bVoiceMute, &P::SetbVoiceMute),
    TrueFalse(F::isAutoLogin, "isAutoLogin", true),
}};

// Also catches a forgotten row: the array is sized by ProfileField::Count, so a missing row leaves
// a zeroed one at the end, whose field is 0 and not its own index.
constexpr bool InFieldOrder() {
    for (size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<size_t>(kFields[i].field) != i) return false;
    return true;
}
static_assert(InFieldOrder(), "one row per ProfileField, in its order");

}  // namespace

const ProfileFieldTable& ProfileFields() {
    return kFields;
}

// The field must name a real row; Count is one past the last and the index is not checked.
const ProfileFieldRow& ProfileFieldOf(ProfileField field) {
    return kFields[static_cast<size_t>(field)];
}

// The row's count decides whether the index matters: Text and single numbers ignore it, so iCoin
// gives "iCoin" for any index. ItemNum with index 2 gives "iItemNum_2" as long as the list holds
// more than one entry.
std::string ProfileStoreKey(ProfileField field, int index) {
    const ProfileFieldRow& row = ProfileFieldOf(field);
    return row.count > 1 ? row.key + std::to_string(index) : std::string(row.key);
}
