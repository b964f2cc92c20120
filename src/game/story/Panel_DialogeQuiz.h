#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"
#include "game/data/TableReader.h"
#include "game/story/ScenePresenter.h"

namespace engine::ui {
class UILabel;
class UISprite;
class UITypewriter;
}  // namespace engine::ui

// What a right answer pays (the quiz table's Reward column names a member).
enum class QuizReward { Flower = 0, Gold, LineBomb, Bomb, ColorBomb, Hammer, CrossBomb, ColorBomb_In, Swap };
// The member of that exact name; nullopt for any other text.
std::optional<QuizReward> QuizRewardByName(const std::string& name);

// One row of a quiz talk (the chapter's quiz talk or a review talk).
struct QuizTalkRow {
    int index = 0;
    int quizOn = 0, solveOn = 0, failOn = 0, quizEnd = 0;
    SceneRow row;
};

// The quiz screen ("Prefabs/UI/Panel_Dialogue_Quiz"): a talk played row by row with the opening scene's
// presentation, stopping at a question row for the typed question and four shuffled answers; a chosen
// answer draws a reaction, the confirm plate checks it and the talk jumps to its right or wrong branch.
// Results are saved after every answer. In review mode it replays one missed question.
//
// Template fields beside the scene's (ScenePresenter): "ChapterLabel", "quizLabel" (with its
// UITypewriter), "caseBtnParent" (children "Case1_Sprite".."Case4_Sprite", then "Case5_Sprite", each
// with a TweenPosition), "confirmBtnLabel", "clearImg", "rewardCntLabel", "failImg", "dialogArrow",
// "CloseBtn" and the number "delayTime".
class Panel_DialogeQuiz : public UIContainer {
  public:
    static constexpr int kCases = 4;
    static constexpr double kCaseSlideSeconds = 0.5;

    ScenePresenter scene;
    engine::Ref<engine::ui::UILabel> ChapterLabel;
    engine::Ref<engine::ui::UILabel> quizLabel;
    engine::Ref<engine::ui::UITypewriter> typeEffect;
    engine::Ref<engine::GameObject> caseBtnParent;
    std::array<engine::Ref<engine::ui::UISprite>, kCases> caseBtnList;
    std::array<engine::Ref<engine::ui::UILabel>, kCases> caseLabel;
    engine::Ref<engine::GameObject> confirmBtn;
    engine::Ref<engine::ui::UILabel> confirmBtnLabel;
    engine::Ref<engine::GameObject> clearImg, failImg;
    engine::Ref<engine::ui::UILabel> rewardCntLabel;
    engine::Ref<engine::GameObject> dialogArrow;
    engine::Ref<engine::GameObject> CloseBtn;
    float delayTime = 1.0f;

    // A review of one missed question (set by the opener before the set-up, cleared at the close).
    bool isQuizReview = false;
    // The talk and the question set.
    std::vector<QuizTalkRow> talkData;
    std::vector<TableRow<TableReader::Quiz>> quizData;
    int TalkIndex = 0;
    int quizCount = 0;
    std::vector<bool> quizResult;
    int nowQuizIndex = 0;
    TableRow<TableReader::Quiz> tableQuizData;
    int firstQuizIndex = -1;
    bool isQuizOn = false;
    int selectListNum = -1;
    bool isSettingCaseLabel = false;
    bool isShowingResult = false;
    bool isOnClearImg = false;
    std::vector<std::string> chInfo;
#ifdef TQ_DEV_BUILD
    // Developer mode: any episode's quiz, opened from the developer browser; cheatStr holds the key's
    // chapter and episode as written.
    bool cheatKey = false;
    std::vector<std::string> cheatStr;
#endif
    // The four answers as shuffled, kept as texts (their labels carry the numbers).
    std::array<std::string, kCases> caseTexts;
    // Per question: paid or listed already (each question is settled once), and answered.
    std::vector<bool> quizSettled, quizAsked;

    // Episode mode: the quiz talk of that episode in the loaded chapter, and its questions.
    void TalkDateChange(int EpisodeNumber);
    void SettingQuiz();
    // Review mode: review scene randNum (1..3) and the questions of the key.
    void QuizReviewSetting(int randNum, const std::string& keyStr);
#ifdef TQ_DEV_BUILD
    // Developer mode: the questions of that chapter and episode; the talk comes from TalkDateChange.
    void Cheat_SettingQuiz(const std::string& chNum, const std::string& epNum);
#endif
    void Show();

    // flag false advances the talk; true shows a reaction to the chosen answer.
    void TalkDialog(bool flag);
    void QuizReviewDialog(bool flag) {
        TalkDialog(flag);
    }
    void SetCaseLabels(bool trigger);
    void CaseLabelSelect(int num, bool reset);
    void SetConfirmLabel();
    void ArrowControl(bool flag);
    void CheckQuizAnswer(int num);
    void OnClickCheckBtn();
    void CloseQuizCheck();
    void CB_Close();
    // n swaps of two positions drawn independently from 0..n-1.
    static void ShuffleList(std::vector<std::string>& list);

    // The save pass: rewards and the missed-question list. `finishing`: the scene closes, so questions
    // never asked are listed too.
    void StateSave(bool finishing = false);
    static void GetReward(const std::string& name, int cnt);

    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    void OnDestroy() override;

    // Chapter and episode of the header in this mode.
    int HeaderChapter() const;
    int HeaderEpisode() const;
    bool IsReview() const;
    bool IsCheat() const;

  private:
    void ResetQuestions();
    void Finish();
    void ShowHeader();
    void ShowRowSpeakers(const SceneRow& row);
    void ChooseCase(int n);
    // The first row at or after `from` with SolveOn (or FailOn) 1; -1 when there is none.
    int FindBranch(int from, bool solve) const;
    engine::Routine CaseLabelSettingOrderedNum(bool flag);
    engine::Routine ResultStep(bool wrong);
    bool mbFinished = false;
#ifdef TQ_DEV_BUILD
    // Developer mode: the current chapter's quiz talk loaded back (once, at the close or the end).
    void RestoreChapterTalk();
    bool mbTalkRestored = false;
#endif
};
