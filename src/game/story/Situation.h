/*
 * One macro list yields both the enumeration and the array of its names, so a value and its
 * spelling share a position. SituationName goes from value to name by indexing that array, and
 * ParseSituation goes back by searching it. The assertions at the end pin the length and some
 * positions at compile time, so an entry added, removed or moved by mistake stops the build.
 */
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Every situation a character's talk line belongs to, once, in value order. The talks build names at
// run time ("Lobby_In_TouchLeft" + 3, "Game_In_Entrance_Explain" + a stage) and parse them, so these
// spellings are part of the talk tables' ids ("m_" or "w_" + the name).
#define TQ_SITUATIONS(X)               \
    X(Lobby_In_FirstAccess)            \
    X(Lobby_In_Default0)               \
    X(Lobby_In_Default1)               \
    X(Lobby_In_MeetAgain0)             \
    X(Lobby_In_MeetAgain1)             \
    X(Lobby_In_MeetAgain2)             \
    X(Lobby_In_MeetAgain3)             \
    X(Lobby_In_MeetAgain4)             \
    X(Lobby_In_Morning0)               \
    X(Lobby_In_Morning1)               \
    X(Lobby_In_Noon0)                  \
    X(Lobby_In_Noon1)                  \
    X(Lobby_In_Evening0)               \
    X(Lobby_In_TouchLeft0)             \
    X(Lobby_In_TouchLeft1)             \
    X(Lobby_In_TouchLeft2)             \
    X(Lobby_In_TouchLeft3)             \
    X(Lobby_In_TouchLeft4)             \
    X(Lobby_In_TouchLeft5)             \
    X(Lobby_In_TouchLeft6)             \
    X(Lobby_In_TouchLeft7)             \
    X(Lobby_In_TouchLeft8)             \
    X(Lobby_In_TouchRight0)            \
    X(Lobby_In_TouchRight1)            \
    X(Lobby_In_TouchRight2)            \
    X(Lobby_In_TouchRight3)            \
    X(Lobby_In_TouchRight4)            \
    X(Lobby_In_TouchRight5)            \
    X(Lobby_In_TouchRight6)            \
    X(Lobby_In_TouchRight7)            \
    X(Lobby_In_TouchRight8)            \
    X(Lobby_In_StageFail0)             \
    X(Lobby_In_StageClear0)            \
    X(Lobby_In_StageClear1)            \
    X(Lobby_In_Wait0)                  \
    X(Lobby_In_Wait1)                  \
    X(Lobby_In_ClearEp0)               \
    X(Lobby_In_ClearEp1)               \
    X(Lobby_In_ClearEp2)               \
    X(Lobby_In_ActiveTalkLeft0)        \
    X(Lobby_In_ActiveTalkLeft1)        \
    X(Lobby_In_ActiveTalkLeft2)        \
    X(Lobby_In_ActiveTalkRight0)       \
    X(Lobby_In_ActiveTalkRight1)       \
    X(Lobby_In_ActiveTalkRight2)       \
    X(Game_In_Entrance0)               \
    X(Game_In_Entrance1)               \
    X(Game_In_Entrance2)               \
    X(Game_In_Wait0)                   \
    X(Game_In_Wait1)                   \
    X(Game_In_MoveFive0)               \
    X(Game_In_MoveFive1)               \
    X(Game_In_QuillonChance0)          \
    X(Game_In_QuillonChance1)          \
    X(Game_In_Entrance_Explain1)       \
    X(Game_In_Entrance_Explain2)       \
    X(Game_In_Entrance_Explain3)       \
    X(Game_In_Entrance_Explain4)       \
    X(Game_In_Entrance_Explain8)       \
    X(Game_In_Entrance_Explain11)      \
    X(Game_In_Entrance_Explain17)      \
    X(Game_In_Entrance_Explain21)      \
    X(Game_In_Entrance_Explain31)      \
    X(Game_In_Entrance_Explain36)      \
    X(Game_In_Entrance_Explain38)      \
    X(Game_In_Entrance_Explain44)      \
    X(Game_In_Entrance_Explain47)      \
    X(Game_In_Entrance_Explain68)      \
    X(Game_In_Entrance_Explain75)      \
    X(Game_In_Entrance_Explain81)      \
    X(Game_In_Entrance_Explain105)     \
    X(Game_In_Entrance_Explain115)     \
    X(Game_In_Entrance_Explain119)     \
    X(Game_In_Entrance_Explain148)     \
    X(Game_In_Entrance_Explain173)     \
    X(Game_In_Entrance_Explain180)     \
    X(Game_In_Entrance_Explain202)     \
    X(Game_In_Entrance_Explain224)     \
    X(Game_In_Entrance_Explain237)     \
    X(Game_In_Entrance_Explain273)     \
    X(Game_In_Entrance_Explain340)     \
    X(Game_In_Entrance_Explain361)     \
    X(Game_In_Entrance_Explain400)     \
    X(Game_In_Entrance_Explain411)     \
    X(Game_In_Entrance_Explain412)     \
    X(Game_In_Entrance_Explain491)     \
    X(Game_In_Entrance_Explain541)     \
    X(Game_In_Entrance_Explain572)     \
    X(Game_In_Entrance_Mix9)           \
    X(Game_In_Entrance_Mix10)          \
    X(Game_In_Entrance_Mix54)          \
    X(Game_In_Entrance_Ep_Progress0)   \
    X(Game_In_Entrance_Ep_Progress1)   \
    X(Game_In_Entrance_Star_Progress0) \
    X(Game_In_Entrance_Star_Progress1) \
    X(Game_In_Entrance_Continue0)      \
    X(Game_In_Entrance_Continue_close) \
    X(Game_In_Entrance_Continue_over)  \
    X(Game_In_Gimmic0)                 \
    X(Game_In_Gimmic1)                 \
    X(Game_In_Gimmic2)                 \
    X(Game_In_Gimmic3)                 \
    X(Game_In_Gimmic4)                 \
    X(Game_In_Gimmic5)                 \
    X(Game_In_Gimmic6)                 \
    X(Game_In_Gimmic7)                 \
    X(Game_In_Gimmic8)                 \
    X(Game_In_Wait_Help0)              \
    X(Game_In_Wait_Help1)              \
    X(Game_In_Wait_Help2)              \
    X(Game_In_Wait_Help3)              \
    X(Game_In_Wait_Cheer0)             \
    X(Game_In_Wait_Cheer1)             \
    X(Game_In_Wait_ActiveLeft0)

// The helper macros are undefined after use and do not leak into the files that include this one;
// TQ_SITUATIONS itself stays defined.
#define TQ_SITUATION_MEMBER(name) name,
// No entry has an initialiser, so the first is 0 and each next one is one more:
// Lobby_In_TouchLeft0 is 13 and Lobby_In_TouchLeft3 is 16.
enum class Situation : int { TQ_SITUATIONS(TQ_SITUATION_MEMBER) };
#undef TQ_SITUATION_MEMBER

// The # operator turns the entry itself into text, so renaming an enumerator also changes the name
// that is parsed. The views point at string literals, which live as long as the program.
#define TQ_SITUATION_NAME(name) std::string_view(#name),
// The name of every situation, at index = its value.
inline constexpr std::array kSituationNames = {TQ_SITUATIONS(TQ_SITUATION_NAME)};
#undef TQ_SITUATION_NAME

// Kept as an int so that it compares with enumeration values without mixing signed and unsigned.
inline constexpr int kSituationCount = static_cast<int>(kSituationNames.size());

// The name of a situation; empty for a value outside the enumeration.
constexpr std::string_view SituationName(Situation s) {
    // The enumeration has int beneath it, so a cast can give it a value no entry has, such as -1
    // or 114. The range is checked before the array is indexed.
    const int v = static_cast<int>(s);
    return v >= 0 && v < kSituationCount ? kSituationNames[static_cast<size_t>(v)] : std::string_view();
}

// The situation of a name (exact, letter case included), or none.
constexpr std::optional<Situation> ParseSituation(std::string_view name) {
    // The position of the match is the value, so "Game_In_Entrance_Explain1", found at index 54,
    // gives 54. Two entries cannot share a name, since the enumeration would not compile.
    for (int v = 0; v < kSituationCount; ++v)
        if (kSituationNames[static_cast<size_t>(v)] == name) return static_cast<Situation>(v);
    // Numbered names have gaps: the Explain entries go from 4 to 8, so prefix
    // "Game_In_Entrance_Explain" with 5 ends here. Callers have to expect none.
    return std::nullopt;
}

// A new entry needs this count raised, and the pinned positions behind it as well.
static_assert(kSituationCount == 114);
static_assert(ParseSituation("Game_In_Entrance_Explain1") == Situation::Game_In_Entrance_Explain1);
static_assert(static_cast<int>(Situation::Game_In_Entrance_Explain1) == 54);
// The 34 Explain entries fill 54 to 87, so the number in a name is not an offset: Explain8 is 58.
// Go through the name to get from a number to a value.
static_assert(static_cast<int>(Situation::Game_In_Entrance_Explain572) == 87);
// An entry inserted anywhere before this one would make it 99 and fail here.
static_assert(static_cast<int>(Situation::Game_In_Gimmic0) == 98);
// The last entry, and so the count less one.
static_assert(static_cast<int>(Situation::Game_In_Wait_ActiveLeft0) == 113);

// The situation named by a prefix and a number ("Lobby_In_TouchLeft" and 3), or none.
std::optional<Situation> ParseSituation(std::string_view prefix, int number);
