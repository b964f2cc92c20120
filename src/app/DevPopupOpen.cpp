/*
 * Keeps the table that turns an opener's name into a call on GameManager with fixed arguments,
 * plus the lookup by name. DevStageStart::OpenPopup asks FindDevPopupOpen for a row and calls its
 * function with the live GameManager. Some rows first change the profile so that the popup has
 * something to show, which means that opening a popup from here can alter the player's state.
 */
#include "app/DevPopupOpen.h"

#include "game/core/GameManager.h"
#include "game/ingame/BtnSkill.h"

namespace app {
namespace {
// The stage after the last cleared one, held at the highest stage: with miMaxStageNo 50, a clear
// level of 10 gives 11 and a clear level of 50 gives 50.
int NextStage(const GameManager& gm) {
    return gm.iClearLevel() < gm.miMaxStageNo ? gm.iClearLevel() + 1 : gm.miMaxStageNo;
}
}  // namespace

const std::vector<DevPopupOpen>& DevPopupOpeners() {
    // Built on the first call and constant afterwards, so pointers to its rows stay valid until
    // the program exits. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointer in DevPopupOpen.
    static const std::vector<DevPopupOpen> kOpeners = {
        {"ShowStartPopup", [](GameManager& gm) { gm.ShowStartPopup(NextStage(gm)); }},
        {"ShowExitPopup", [](GameManager& gm) { gm.ShowExitPopup(nullptr, nullptr); }},
        {"ShowQuitPopup", [](GameManager& gm) { gm.ShowQuitPopup(nullptr); }},
        {"ShowMsgPopup",
         [](GameManager& gm) { gm.ShowMsgPopup(MsgPopupType::OK, "--popup", nullptr, nullptr, false); }},
        {"ShowAdmissionBuyPopup", [](GameManager& gm) { gm.ShowAdmissionBuyPopup(nullptr); }},
        {"ShowRoulettePopup", [](GameManager& gm) { gm.ShowRoulettePopup(); }},
        // The boxes open on a profile that has earned one.
        {"ShowStarBoxPopup",
         [](GameManager& gm) {
             // Raised to the goal only when the count falls short, so a profile that already
             // qualifies keeps its own count.
             if (!gm.IsStarBoxCountPossible()) gm.SetStarBoxCount(gm.GetStarBoxGoalCount());
             gm.ShowStarBoxPopup();
         }},
        {"ShowStarBoxWarningPopup", [](GameManager& gm) { gm.ShowStarBoxWarningPopup(); }},
        {"ShowPanel_Daruma_Box",
         [](GameManager& gm) {
             // A reward value of 1 or more is left as it is.
             if (gm.IsEpReward() < 1) gm.SetIsEpReward(1);
             gm.ShowPanel_Daruma_Box();
         }},
        {"ShowPanel_Daruma_Box_Warning", [](GameManager& gm) { gm.ShowPanel_Daruma_Box_Warning(); }},
        {"ShowPanel_Gallery", [](GameManager& gm) { gm.ShowPanel_Gallery(); }},
        {"ShowPanel_Picture", [](GameManager& gm) { gm.ShowPanel_Picture(0, false); }},
        {"ShowPanel_music", [](GameManager& gm) { gm.ShowPanel_music(); }},
        {"ShowPanel_Recollection", [](GameManager& gm) { gm.ShowPanel_Recollection(); }},
        // The first viewing of the current episode's comic (chapter 1 episode 1 on a fresh profile).
        {"ShowEpisodePanel", [](GameManager& gm) { gm.ShowEpisodePanel(); }},
        // The current episode's quiz (chapter 1 episode 1 on a fresh profile).
        {"ShowPanel_DialogQuiz", [](GameManager& gm) { gm.ShowPanel_DialogQuiz(false, ""); }},
        {"ShowQuizListPopup", [](GameManager& gm) { gm.ShowQuizListPopup(false); }},
        {"ShowOptionPopup", [](GameManager& gm) { gm.ShowOptionPopup(); }},
        {"ShowCoinShopPopup", [](GameManager& gm) { gm.ShowCoinShopPopup(false, -1, false); }},
        {"ShowSkillShopPopup", [](GameManager& gm) { gm.ShowSkillShopPopup(BtnSkill::Item1, 300, 3); }},
        {"ShowBoostShopPopup", [](GameManager& gm) { gm.ShowBoostShopPopup(0); }},
        {"ShowAttendPopup", [](GameManager& gm) { gm.ShowAttendPopup(); }},
        {"ShowPreReservePopup", [](GameManager& gm) { gm.ShowPreReservePopup(); }},
        // A test reward through the checked way in.
        {"ShowPushRewardPopup",
         [](GameManager& gm) {
             gm.AcceptPushReward({{"gold", "500"}});
             gm.ShowPushRewardPopup();
         }},
#ifdef TQ_DEV_BUILD
        {"ShowLanguagePopup", [](GameManager& gm) { gm.ShowLanguagePopup(); }},
        {"ShowQuizCheatListPopup", [](GameManager& gm) { gm.ShowQuizCheatListPopup(); }},
#endif
    };
    return kOpeners;
}

// Compares the text exactly, case included. Null means the name has no row, which is also the
// answer for the two TQ_DEV_BUILD openers in a build without that macro; callers must check before
// using the result.
const DevPopupOpen* FindDevPopupOpen(std::string_view opener) {
    for (const DevPopupOpen& row : DevPopupOpeners())
        if (opener == row.opener) return &row;
    return nullptr;
}

}  // namespace app
