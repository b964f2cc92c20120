/*
 * Runs a quiz inside a talk. Taps walk through the talk rows until a question row locks the
 * background and slides in shuffled answers; confirming one jumps to the branch of rows for a
 * right or wrong answer. If the rows end with questions left, the talk returns to its first
 * question row, so one stretch of rows serves several questions. Rows and questions must be loaded
 * before Show. TalkIndex, nowQuizIndex and isQuizOn carry the state between taps, while quizAsked,
 * quizResult and quizSettled run parallel to quizData and tell StateSave what to pay or list.
 */
#include "game/story/Panel_DialogeQuiz.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/BgmLoader.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/data/TableCheck.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/QuizState.h"
#include "game/story/SceneRowRead.h"
#include "ui/BoxCollider.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UITypewriter.h"

using engine::GameObject;

namespace {

void SetShown(GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

bool Shown(const engine::Ref<GameObject>& object) {
    return object && object->ActiveSelf();
}

void Play(const std::string& key) {
    ScenePresenter::PlayRowSound(key);
}

// A template because the episode talk and the review talk come from different tables; both end up
// as QuizTalkRow, so the rest of the panel needn't know which one is playing.
template <class Row>
QuizTalkRow TalkRowOf(const Row& r) {
    QuizTalkRow out;
    out.index = r.Index();
    out.quizOn = r.QuizOn();
    out.solveOn = r.SolveOn();
    out.failOn = r.FailOn();
    out.quizEnd = r.QuizEnd();
    SceneRow& s = out.row;
    s.bg = TableText(r.BG());
    s.sound = TableText(r.SmallEffectsound(), "none");
    ReadSceneSides(r, r.Mytalk(), s);
    return out;
}

std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = key.find('_', start);
        // At the last part, at is npos and the huge length is cut to the end of the text by
        // substr: "3_7_2" gives "3", "7" and "2".
        parts.push_back(key.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

int ToInt(const std::string& text) {
    int value = 0;
    for (char c : text) {
        // The limit is tested before the multiplication, so value can reach at most 1000009 and
        // the int can't overflow. One character that is no digit, a minus sign included, makes the
        // whole text 0.
        if (c < '0' || c > '9' || value > 100000) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// a + b, held at the int range's ends.
int SaturatingAdd(int a, int b) {
    // The sum is formed in long long, as an int overflow would be undefined before it could be
    // tested.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

// The match is exact, including case: "gold" is no reward and gives nullopt, for which GetReward
// pays nothing.
std::optional<QuizReward> QuizRewardByName(const std::string& name) {
    static const std::pair<const char*, QuizReward> kNames[] = {
        {"Flower", QuizReward::Flower},       {"Gold", QuizReward::Gold},
        {"LineBomb", QuizReward::LineBomb},   {"Bomb", QuizReward::Bomb},
        {"ColorBomb", QuizReward::ColorBomb}, {"Hammer", QuizReward::Hammer},
        {"CrossBomb", QuizReward::CrossBomb}, {"ColorBomb_In", QuizReward::ColorBomb_In},
        {"Swap", QuizReward::Swap},
    };
    for (const auto& [text, reward] : kNames)
        if (name == text) return reward;
    return std::nullopt;
}

void Panel_DialogeQuiz::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    scene.Configure(def, ctx);
    ctx.Bind(def, "ChapterLabel", ChapterLabel);
    ctx.Bind(def, "quizLabel", quizLabel);
    ctx.Bind(def, "typeEffect", typeEffect);
    ctx.Bind(def, "caseBtnParent", caseBtnParent);
    for (int i = 0; i < kCases; ++i) {
        const std::string n = std::to_string(i + 1);
        ctx.Bind(def, "caseBtnList" + n, caseBtnList[static_cast<size_t>(i)]);
        ctx.Bind(def, "caseLabel" + n, caseLabel[static_cast<size_t>(i)]);
    }
    ctx.Bind(def, "confirmBtn", confirmBtn);
    ctx.Bind(def, "confirmBtnLabel", confirmBtnLabel);
    ctx.Bind(def, "clearImg", clearImg);
    ctx.Bind(def, "rewardCntLabel", rewardCntLabel);
    ctx.Bind(def, "failImg", failImg);
    ctx.Bind(def, "dialogArrow", dialogArrow);
    ctx.Bind(def, "CloseBtn", CloseBtn);
    ctx.Read(def, "delayTime", delayTime);
}

bool Panel_DialogeQuiz::IsReview() const {
    return isQuizReview;
}

bool Panel_DialogeQuiz::IsCheat() const {
#ifdef TQ_DEV_BUILD
    return cheatKey && !isQuizReview;
#else
    return false;
#endif
}

// ---- Set-up ----

void Panel_DialogeQuiz::TalkDateChange(int EpisodeNumber) {
    talkData.clear();
    if (const TableReader* tables = TableReader::Instance())
        for (auto& row : tables->GetQuizDialogAll())
            if (row->SceneNum() == EpisodeNumber) talkData.push_back(TalkRowOf(*row));
    std::stable_sort(talkData.begin(), talkData.end(),
                     [](const QuizTalkRow& a, const QuizTalkRow& b) { return a.index < b.index; });
}

// Call this after each change of quizData. The three flag lists must have its length, since they
// are indexed by question. nowQuizIndex counts the questions put so far, so it is the index of the
// next one and one past the current one.
void Panel_DialogeQuiz::ResetQuestions() {
    std::stable_sort(quizData.begin(), quizData.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    quizCount = static_cast<int>(quizData.size());
    quizResult.assign(quizData.size(), false);
    quizSettled.assign(quizData.size(), false);
    quizAsked.assign(quizData.size(), false);
    nowQuizIndex = 0;
}

void Panel_DialogeQuiz::SettingQuiz() {
    quizData.clear();
    const GameManager* gm = GameManager::Instance();
    // Chapter 3, episode 7 looks for questions whose QNum is "3_7".
    const std::string qNum =
        gm ? std::to_string(gm->Int_ChapterNumber()) + "_" + std::to_string(gm->Int_EpisodeNumber()) : "";
    if (const TableReader* tables = TableReader::Instance())
        for (auto& row : tables->GetQuizAll())
            if (TableTextIs(row->QNum(), qNum)) quizData.push_back(row);
    ResetQuestions();
}

// randNum picks the talk and keyStr the question. An empty key returns before anything is cleared.
// The key's first two parts supply the header's chapter and episode, but the header reads them
// only while isQuizReview is set, and this method doesn't set it.
void Panel_DialogeQuiz::QuizReviewSetting(int randNum, const std::string& keyStr) {
    if (keyStr.empty()) return;
    talkData.clear();
    quizData.clear();
    if (const TableReader* tables = TableReader::Instance()) {
        for (auto& row : tables->GetQuizReviewAll())
            if (row->SceneNum() == randNum) talkData.push_back(TalkRowOf(*row));
        for (auto& row : tables->GetQuizAll())
            if (TableTextIs(row->QKey(), keyStr)) quizData.push_back(row);
    }
    std::stable_sort(talkData.begin(), talkData.end(),
                     [](const QuizTalkRow& a, const QuizTalkRow& b) { return a.index < b.index; });
    chInfo = SplitKey(keyStr);
    ResetQuestions();
}

#ifdef TQ_DEV_BUILD
void Panel_DialogeQuiz::Cheat_SettingQuiz(const std::string& chNum, const std::string& epNum) {
    cheatKey = true;
    cheatStr = {chNum, epNum};
    quizData.clear();
    const std::string qNum = chNum + "_" + epNum;
    if (const TableReader* tables = TableReader::Instance())
        for (auto& row : tables->GetQuizAll())
            if (TableTextIs(row->QNum(), qNum)) quizData.push_back(row);
    ResetQuestions();
}
#endif

// A review takes precedence over a developer quiz, and that over the current episode. A missing or
// unreadable part gives 0.
int Panel_DialogeQuiz::HeaderChapter() const {
    if (IsReview()) return chInfo.empty() ? 0 : ToInt(chInfo[0]);
#ifdef TQ_DEV_BUILD
    if (IsCheat()) return cheatStr.empty() ? 0 : ToInt(cheatStr[0]);
#endif
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->Int_ChapterNumber() : 0;
}

int Panel_DialogeQuiz::HeaderEpisode() const {
    if (IsReview()) return chInfo.size() < 2 ? 0 : ToInt(chInfo[1]);
#ifdef TQ_DEV_BUILD
    if (IsCheat()) return cheatStr.size() < 2 ? 0 : ToInt(cheatStr[1]);
#endif
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->Int_EpisodeNumber() : 0;
}

void Panel_DialogeQuiz::Show() {
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GoQuiz();
    // The report names its kind itself (and leaves mStateMent at None, as setting it first would).
    if (GameManager* gm = GameManager::Instance())
        gm->UnlockAchievement(static_cast<int>(AchieveState::Quiz), 0);
    ShowInit(0, true);
    SetBtnObject(CloseBtn.Get());
    if (GameObject* cases = caseBtnParent.Get()) SetChildBtn(cases);
    SetBtnObject(scene.Bg.Get());
    SetShown(quizLabel ? quizLabel->GetGameObject() : nullptr, false);
    SetShown(caseBtnParent.Get(), false);
    SetShown(confirmBtn.Get(), false);
    SetShown(clearImg.Get(), false);
    SetShown(failImg.Get(), false);
    SetShown(CloseBtn.Get(), true);
    // The texts are set before the first row is shown, so the confirm button has its label by the
    // time an answer brings it up.
    ChangeLanguage();
    if (!talkData.empty() && talkData.front().quizOn == 1) {
        engine::LogError("quiz talk: its first row " + std::to_string(talkData.front().index) +
                         " is a question; the quiz closes unplayed");
        Finish();
        return;
    }
    TalkDialog(false);
}

void Panel_DialogeQuiz::ChangeLanguage() {
    if (auto* l = confirmBtnLabel.Get()) l->SetText(LM::GetMsg("Popup_Msg_Common_Button_Ok"));
    UIContainer::ChangeLanguage();
}

// ---- The talk ----

void Panel_DialogeQuiz::ShowHeader() {
    const int c = HeaderChapter();
    const int e = HeaderEpisode();
    if (auto* l = ChapterLabel.Get()) l->SetText(LM::GetMsg("ChapterName_" + std::to_string(c)));
    if (auto* l = scene.episode_Label.Get())
        l->SetText(LM::GetMsg("Quiz_Episode_Label") + " " + std::to_string(e) + ". " +
                   LM::GetEpisodeTitle("EpisodeTitle" + std::to_string(e + c * 10 - 10)));
}

void Panel_DialogeQuiz::ShowRowSpeakers(const SceneRow& row) {
    scene.ShowNarration(row);
    scene.ShowSide(row, true, true);
    scene.ShowSide(row, false, true);
}

// With flag true this shows a reaction to a picked answer and leaves TalkIndex alone. With flag
// false it shows the row at TalkIndex and moves on, except on a question row, which stays current
// until CheckQuizAnswer jumps away from it.
void Panel_DialogeQuiz::TalkDialog(bool flag) {
    if (mbFinished) return;
    const int count = static_cast<int>(talkData.size());
    if (flag) {
        // A reaction to the chosen answer: only the line changes.
        const int at = TalkIndex + engine::Random::Range(1, 5);
        if (at >= count || talkData[static_cast<size_t>(at)].quizEnd == 1) {
            engine::LogError("quiz talk: no reaction row at " + std::to_string(at) + "; the quiz closes");
            Finish();
            return;
        }
        const SceneRow& row = talkData[static_cast<size_t>(at)].row;
        ShowRowSpeakers(row);
        scene.ShowLine(row.line);
        return;
    }
    if (TalkIndex >= count || talkData[static_cast<size_t>(TalkIndex)].quizEnd == 1) {
        // The end of the rows closes the quiz only when no question is left. With the question row
        // at 3 and two questions, the end after the first answer sends TalkIndex back to 3, where
        // the second question is put.
        if (nowQuizIndex >= quizCount) {
            Finish();
            return;
        }
        if (firstQuizIndex < 0) {
            engine::LogError("quiz talk: it ends with " + std::to_string(quizCount - nowQuizIndex) +
                             " questions left and no question row; the quiz closes");
            Finish();
            return;
        }
        SetShown(clearImg.Get(), false);
        SetShown(failImg.Get(), false);
        isOnClearImg = false;
        TalkIndex = firstQuizIndex;
    }
    const QuizTalkRow& talk = talkData[static_cast<size_t>(TalkIndex)];
    const SceneRow& row = talk.row;
    if (talk.quizOn == 1) {
        if (quizCount == 0) {
            engine::LogError("quiz talk: a question row (" + std::to_string(talk.index) +
                             ") with no question in the set; it is shown as a line");
        } else {
            isQuizOn = true;
            if (firstQuizIndex < 0) firstQuizIndex = TalkIndex;
            if (nowQuizIndex < quizCount) {
                tableQuizData = quizData[static_cast<size_t>(nowQuizIndex)];
                // The count moves on as soon as the question is put, so CheckQuizAnswer finds the
                // current question at nowQuizIndex - 1.
                ++nowQuizIndex;
            } else {
                engine::LogWarning("quiz talk: more question rows than questions; the last is asked again");
            }
        }
    }
    ShowHeader();
    scene.CompleteFade(this);
    // The opening row fades in and leaves the step to the next row to the fade's callback. Other
    // rows step at the end of this method, once FadeComplete is set. Neither way steps off a
    // question row, because answers are located by counting from TalkIndex.
    if (TalkIndex == 0 && !scene.IsFirstClick)
        scene.StartFade(this, [this] {
            if (!isQuizOn) ++TalkIndex;
        });
    if (isQuizOn) {
        // A background tap would call TalkDialog again while the question waits, so its collider
        // is off until CheckQuizAnswer has shown the result row.
        if (GameObject* bg = scene.Bg.Get())
            if (auto* collider = bg->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(false);
        ArrowControl(false);
        if (auto* q = quizLabel.Get()) {
            q->SetText("Q. " + ScenePresenter::ReplaceNewLine(TableText(tableQuizData->Question())));
            SetShown(q->GetGameObject(), true);
        }
        scene.ShowLine(row.line);
        if (auto* typer = typeEffect.Get()) {
            typer->SetEnabled(true);
            engine::Ref<Panel_DialogeQuiz> self(this);
            // The answers come in once the question has been typed out; without a typewriter they
            // come at once. The handler is set before Restart starts the typing, and SetCaseLabels
            // clears it again so that it serves one question.
            typer->onFinished = [self] {
                if (Panel_DialogeQuiz* quiz = self.Get()) quiz->SetCaseLabels(false);
            };
            typer->Restart();
        } else {
            SetCaseLabels(false);
        }
    } else {
        if (auto* typer = typeEffect.Get(); typer && typer->Enabled()) typer->SetEnabled(false);
        scene.ShowLine(row.line);
        // CheckQuizAnswer switches on one of the two images before coming here, and that picks the
        // result step. The fail image is hidden by ResultStep after its delay. The clear image
        // stays until the next tap, which finds isOnClearImg set, hides it and refreshes the
        // lobby's totals.
        if (Shown(failImg)) {
            StartCoroutine("ResultStep", ResultStep(true));
        } else if (Shown(clearImg)) {
            if (isOnClearImg) {
                SetShown(clearImg.Get(), false);
                isOnClearImg = false;
                if (GameManager* gm = GameManager::Instance())
                    if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
            } else {
                StartCoroutine("ResultStep", ResultStep(false));
            }
        }
    }
    scene.ShowBg(row.bg);
    ShowRowSpeakers(row);
    ScenePresenter::PlayRowSound(row.sound);
    if (scene.FadeComplete && !isQuizOn) ++TalkIndex;
}

// ---- Answers ----

void Panel_DialogeQuiz::ShuffleList(std::vector<std::string>& list) {
    // Makes as many random swaps as there are entries. Swapping keeps every text in the list, and
    // an empty list never asks Range for an index.
    const int n = static_cast<int>(list.size());
    for (int k = 0; k < n; ++k) {
        const int a = engine::Random::Range(0, n);
        const int b = engine::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    }
}

void Panel_DialogeQuiz::SetCaseLabels(bool trigger) {
    // True puts the answers away after a choice is confirmed; false fills them for the current
    // question and slides them in. Both directions run under the name "CaseSlide" and stop the
    // former run first, so two routines don't move the same buttons.
    if (trigger) {
        SetShown(caseBtnParent.Get(), false);
        StopCoroutine("CaseSlide");
        StartCoroutine("CaseSlide", CaseLabelSettingOrderedNum(false));
        SetShown(confirmBtn.Get(), false);
        CaseLabelSelect(-1, true);
        return;
    }
    if (!tableQuizData) return;
    const TableReader::Quiz& q = *tableQuizData;
    std::vector<std::string> texts = {TableText(q.Case1()), TableText(q.Case2()), TableText(q.Case3()),
                                      TableText(q.Case4())};
    ShuffleList(texts);
    for (int i = 0; i < kCases; ++i) {
        // The bare text is kept beside the label because the label gets a number and changed line
        // breaks. If Case3 is shuffled to the front, the label reads "1. " and its text, while
        // caseTexts[0] still equals the table's text for CheckQuizAnswer to compare.
        caseTexts[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)];
        if (auto* l = caseLabel[static_cast<size_t>(i)].Get())
            l->SetText(std::to_string(i + 1) + ". " +
                       ScenePresenter::ReplaceNewLine(texts[static_cast<size_t>(i)]));
    }
    SetShown(caseBtnParent.Get(), true);
    StopCoroutine("CaseSlide");
    StartCoroutine("CaseSlide", CaseLabelSettingOrderedNum(true));
    if (auto* typer = typeEffect.Get()) typer->onFinished = nullptr;
}

engine::Routine Panel_DialogeQuiz::CaseLabelSettingOrderedNum(bool flag) {
    GameObject* parent = caseBtnParent.Get();
    if (!parent) co_return;
    // The routine lives over several frames, so it holds the children as Refs and looks each one
    // up again after a wait.
    std::vector<engine::Ref<GameObject>> children;
    for (size_t i = 0; i < parent->ChildCount(); ++i) children.emplace_back(parent->Child(i));
    if (flag) {
        isSettingCaseLabel = true;
        // The last child is left out of the slide: of five children the first four come in, one
        // every kCaseSlideSeconds. isSettingCaseLabel makes OnClick drop clicks until the last of
        // them has started.
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            Play("Effect_CaseLabel_Setting");
            if (GameObject* child = children[i].Get())
                if (auto* tween = child->GetComponent<engine::ui::TweenPosition>()) {
                    tween->ResetToBeginning();
                    tween->PlayForward();
                }
            co_await engine::WaitForSeconds(kCaseSlideSeconds);
        }
        isSettingCaseLabel = false;
        co_return;
    }
    for (auto& ref : children) {
        if (GameObject* child = ref.Get())
            if (auto* tween = child->GetComponent<engine::ui::TweenPosition>()) {
                // The tween is switched off before the child is moved back to its start, or it
                // could go on moving the child from there.
                tween->SetEnabled(false);
                child->SetLocalPosition(tween->from);
            }
        co_await engine::NextFrame();
    }
}

// Repaints all the buttons, so the former choice loses its mark without being remembered. With
// reset set, num is ignored.
void Panel_DialogeQuiz::CaseLabelSelect(int num, bool reset) {
    for (int i = 0; i < kCases; ++i)
        if (auto* sprite = caseBtnList[static_cast<size_t>(i)].Get())
            sprite->SetSpriteName(!reset && i == num ? "title_bg_01" : "title_bg");
}

void Panel_DialogeQuiz::SetConfirmLabel() {
    GameObject* confirm = confirmBtn.Get();
    // A button already up is left alone, so changing the answer doesn't replay its sound and
    // slide.
    if (!confirm || confirm->ActiveSelf()) return;
    Play("Effect_CaseLabel_Setting");
    if (auto* l = confirmBtnLabel.Get()) l->SetText(LM::GetMsg("Popup_Msg_Common_Button_Ok"));
    confirm->SetActive(true);
    if (auto* tween = confirm->GetComponent<engine::ui::TweenPosition>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void Panel_DialogeQuiz::ArrowControl(bool flag) {
    GameObject* arrow = dialogArrow.Get();
    if (!arrow) return;
    arrow->SetActive(flag);
    if (!flag) return;
    for (size_t i = 0; i < 2 && i < arrow->ChildCount(); ++i)
        if (auto* tween = arrow->Child(i)->GetComponent<engine::ui::TweenAlpha>()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

void Panel_DialogeQuiz::ChooseCase(int n) {
    Play("Effect_ButtonNormal");
    CaseLabelSelect(n, false);
    // Choosing just records the answer; nothing is judged or saved until the confirm button passes
    // this number to CheckQuizAnswer. TalkDialog comes last because it may close the quiz.
    selectListNum = n;
    SetConfirmLabel();
    TalkDialog(true);
}

// Gives the first row at or after from that opens the wanted branch, or -1, on which the caller
// closes the quiz.
int Panel_DialogeQuiz::FindBranch(int from, bool solve) const {
    for (int i = std::max(from, 0); i < static_cast<int>(talkData.size()); ++i) {
        const QuizTalkRow& r = talkData[static_cast<size_t>(i)];
        if ((solve ? r.solveOn : r.failOn) == 1) return i;
    }
    return -1;
}

void Panel_DialogeQuiz::CheckQuizAnswer(int num) {
    if (num < 0 || num >= kCases || !tableQuizData) return;
    SetShown(quizLabel ? quizLabel->GetGameObject() : nullptr, false);
    // Must be set before StateSave below, which stores a review's new waiting time only when a
    // result is showing.
    isShowingResult = true;
    // The answers were shuffled, so the button's position says nothing; the texts are compared
    // instead.
    const bool right = caseTexts[static_cast<size_t>(num)] == TableText(tableQuizData->Answer());
    if (nowQuizIndex >= 1) {
        quizAsked[static_cast<size_t>(nowQuizIndex - 1)] = true;
        if (right) quizResult[static_cast<size_t>(nowQuizIndex - 1)] = true;
    }
    // The search passes over the reaction rows: for a question at row 10 it starts at row 14. It
    // needs TalkIndex still on the question, so it runs before the jump.
    const int branch = FindBranch(TalkIndex + 4, right);
    // Saved as soon as the answer is judged, so closing the panel during the result rows loses
    // neither the reward nor the miss.
    StateSave();
    // Has to be cleared before TalkDialog, which would otherwise treat the branch row as a
    // question and not move past it.
    isQuizOn = false;
    SetCaseLabels(true);
    if (branch < 0) {
        engine::LogError(std::string("quiz talk: no ") + (right ? "right" : "wrong") +
                         "-answer row after the question; the quiz closes");
        Finish();
        return;
    }
    TalkIndex = branch;
    if (right) {
        if (auto* l = rewardCntLabel.Get()) l->SetText("X " + std::to_string(tableQuizData->RewardCnt()));
        SetShown(clearImg.Get(), true);
    } else {
        SetShown(failImg.Get(), true);
    }
    TalkDialog(false);
    if (GameObject* bg = scene.Bg.Get())
        if (auto* collider = bg->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(true);
}

// Borrows isSettingCaseLabel to block clicks while the result image stands for delayTime, then
// shows the arrow to tell the player that taps count again.
engine::Routine Panel_DialogeQuiz::ResultStep(bool wrong) {
    isSettingCaseLabel = true;
    co_await engine::WaitForSeconds(delayTime);
    if (wrong) SetShown(failImg.Get(), false);
    ArrowControl(true);
    isSettingCaseLabel = false;
    if (!wrong) isOnClearImg = true;
}

// ---- Finishing ----

void Panel_DialogeQuiz::Finish() {
    OnClickCheckBtn();
}

void Panel_DialogeQuiz::OnClickCheckBtn() {
    if (mbFinished) return;
    // Set at once, so a second call, from the popup or from a talk that ends, can neither save nor
    // close again.
    mbFinished = true;
    const bool unsettled = std::find(quizSettled.begin(), quizSettled.end(), false) != quizSettled.end();
    // Questions not yet settled must be listed as missed when the quiz is left early: with three
    // questions and one answered, this lists the other two. A review that has shown a result was
    // saved by CheckQuizAnswer, and saving again would store its waiting time a second time.
    if (!isShowingResult || (unsettled && !IsReview())) StateSave(true);
    ScenePresenter::StopFade(this);
    StopCoroutine("CaseSlide");
    StopCoroutine("ResultStep");
    Close([this] { CB_Close(); });
}

void Panel_DialogeQuiz::CloseQuizCheck() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The popup's callback may run when the panel is already gone, so it goes through a Ref.
    engine::Ref<Panel_DialogeQuiz> self(this);
    gm->ShowMsgPopup(
        MsgPopupType::OKCancel, LM::GetMsg("Popup_Quiz_Back_Center"),
        [self] {
            if (Panel_DialogeQuiz* quiz = self.Get()) quiz->OnClickCheckBtn();
        },
        nullptr, false);
}

// Runs when the closing is done. Each kind of quiz leaves in its own way, and only an episode's
// quiz calls the lobby's OnclickDialog. The badge is set last, from the list StateSave has already
// updated.
void Panel_DialogeQuiz::CB_Close() {
    scene.ClearCaches();
    quizResult.clear();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    LobbyUI* lobby = gm->mLobbyUI.Get();
    if (isQuizReview) {
        isQuizReview = false;
        if (lobby) lobby->UpdateText();
        gm->HidePopup(GetGameObject());
    } else if (IsCheat()) {
        // The browser may have loaded another chapter's quiz talk.
        if (lobby) lobby->UpdateText();
        gm->HidePopup(GetGameObject());
#ifdef TQ_DEV_BUILD
        RestoreChapterTalk();
#endif
    } else {
        if (lobby) lobby->OnclickDialog();
        gm->HidePopup(GetGameObject());
    }
    const TableReader* tables = TableReader::Instance();
    if (lobby)
        if (GameObject* badge = lobby->ArrowNewIcon.Get())
            badge->SetActive(tables && !tables->incorrectQuizList.empty());
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GoLobby();
}

#ifdef TQ_DEV_BUILD
void Panel_DialogeQuiz::RestoreChapterTalk() {
    // Both CB_Close and OnDestroy come here, and the flag keeps the table from being read twice.
    if (!IsCheat() || mbTalkRestored) return;
    mbTalkRestored = true;
    const GameManager* gm = GameManager::Instance();
    if (TableReader* tables = TableReader::Instance(); gm && tables)
        tables->ReadQuizDialogTable(gm->Int_ChapterNumber());
}
#endif

void Panel_DialogeQuiz::OnDestroy() {
#ifdef TQ_DEV_BUILD
    // Gone without its close (a scene change): the browser's chapter must not stay loaded.
    RestoreChapterTalk();
#endif
    ScenePresenter::StopFade(this);
    if (auto* typer = typeEffect.Get()) typer->onFinished = nullptr;
    UIContainer::OnDestroy();
}

// ---- Input ----

void Panel_DialogeQuiz::OnClick(GameObject* clicked) {
    if (isSettingCaseLabel) return;
    const std::string& name = clicked ? clicked->Name() : std::string();
    if (name == "BG" || name == "back") {
        Play("Effect_ButtonNormal");
        TalkDialog(false);
    } else if (name == "CloseBtn") {
        Play("Effect_ButtonCancel");
        CloseQuizCheck();
    } else if (name.size() == 12 && name.rfind("Case", 0) == 0 && name.compare(5, 7, "_Sprite") == 0) {
        const int n = name[4] - '1';
        if (n >= 0 && n < kCases) {
            ChooseCase(n);
        } else if (n == kCases) {
            Play("Effect_ButtonNormal");
            CheckQuizAnswer(selectListNum);
        }
    }
    UIContainer::OnClick(clicked);
}

void Panel_DialogeQuiz::OnBackKey() {
    Play("Effect_ButtonCancel");
    // While the answers slide in or a result stands, the key sounds but opens no popup.
    if (!isSettingCaseLabel) CloseQuizCheck();
    UIContainer::OnBackKey();
}

// ---- Results ----

void Panel_DialogeQuiz::GetReward(const std::string& name, int cnt) {
    GameManager* gm = GameManager::Instance();
    const std::optional<QuizReward> reward = QuizRewardByName(name);
    if (!gm || !reward) {
        if (!reward) engine::LogWarning("quiz reward \"" + name + "\" is none of the rewards; nothing paid");
        return;
    }
    switch (*reward) {
        case QuizReward::Flower:
            // The setters take the new total, not the amount to add, so the current value is read
            // first.
            gm->SetInt_admission(SaturatingAdd(gm->Int_admission(), cnt));
            break;
        case QuizReward::Gold:
            gm->SetiCoin(SaturatingAdd(gm->iCoin(), cnt));
            break;
        case QuizReward::LineBomb:
        case QuizReward::Bomb:
        case QuizReward::ColorBomb: {
            // The distance from LineBomb is the boost number: LineBomb is 0, and the next two
            // follow the order of QuizReward. Reordering the enum would pay out the wrong boost.
            // The items below count from Hammer in the same way.
            const int index = static_cast<int>(*reward) - static_cast<int>(QuizReward::LineBomb);
            gm->SetBoostNum(index, SaturatingAdd(gm->GetBoostNum(index), cnt));
            break;
        }
        case QuizReward::Hammer:
        case QuizReward::CrossBomb:
        case QuizReward::ColorBomb_In:
        case QuizReward::Swap: {
            const int index = static_cast<int>(*reward) - static_cast<int>(QuizReward::Hammer);
            gm->SetItemNum(index, SaturatingAdd(gm->GetItemNum(index), cnt));
            break;
        }
    }
}

// Runs after each answer and, where needed, once more at the close with finishing set. Take three
// questions, the first right, the second wrong, the third not reached: the first call pays
// question one, the second lists question two, and the closing call lists question three.
void Panel_DialogeQuiz::StateSave(bool finishing) {
    GameManager* gm = GameManager::Instance();
    TableReader* tables = TableReader::Instance();
    if (!gm || !tables) return;
    const bool review = IsReview();
    // A developer quiz pays and lists like an episode's but leaves the episode's result alone.
    if (!review && !IsCheat()) gm->SetInt_ExistResult(1);
    auto& list = tables->incorrectQuizList;
    for (size_t i = 0; i < quizData.size() && i < quizResult.size(); ++i) {
        // A settled question is skipped, which keeps a later call from paying its reward again.
        if (quizSettled[i]) continue;
        const TableReader::Quiz& q = *quizData[i];
        const std::string key = TableText(q.QKey());
        const bool keyOk = TableCheck::IsQuizKey(key);
        if (!keyOk) engine::LogError("quiz save: \"" + key + "\" is no question key; it is not stored");
        if (quizResult[i]) {
            // The reward doesn't depend on the key: a right answer with a bad key is still paid,
            // though nothing is stored under that key.
            GetReward(TableText(q.Reward()), q.RewardCnt());
            quizSettled[i] = true;
            if (review && keyOk) {
                // A question answered in review leaves all three places that hold it: the waiting
                // times, the stored preference and the list behind the lobby's badge.
                tables->incQuiz_WaitTimeList.erase(key);
                EncryptedPlayerPrefs::DeleteKey(key);
                list.erase(std::remove(list.begin(), list.end(), key), list.end());
            }
        } else if (review) {
            // A wrong review answer stays unsettled and on the list; just its time is set anew. A
            // review closed before an answer changes nothing here.
            if (isShowingResult && keyOk) QuizState::SetQuizTime(key);
        } else if (quizAsked[i] || finishing) {
            // Missed, or never asked before the close: listed once, with no wait.
            quizSettled[i] = true;
            // The question is already marked settled at this point, so skipping a bad or already
            // listed key doesn't bring it back on the next call.
            if (!keyOk || std::find(list.begin(), list.end(), key) != list.end()) continue;
            list.push_back(key);
            tables->incQuiz_WaitTimeList[key] = TableReader::kMinRetryTime;
            // A time already stored under the key is kept, not overwritten with the minimum.
            if (!EncryptedPlayerPrefs::HasKey(key))
                EncryptedPlayerPrefs::SetString(key, TableReader::kMinRetryTime);
        }
    }
    tables->SaveJsonFile();
    gm->SaveToCloud();
}
