#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/core/DateTime.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UIScrollList;
class UITexture;
}  // namespace engine::ui

// One cell's data: a missed question and whether its retry is still locked.
struct QuizBannerData {
    int qIndex = 0;
    std::string qKey;
    int chNum = 0, epNum = 0, qCnt = 0;
    DateTime qWaitTime = DateTime::MinValue();
    bool qCoolTimeOn = false;
    int Index() const { return qIndex; }
};

class QuizItem;

// A cell of the list ("Prefabs/UI/ScrollItem/QuizBanner"): the episode's cover, chapter and episode,
// and the time left before a retry or the retry text. A tap on an unlocked cell closes the list and
// opens the question's review.
class QuizBanner : public engine::Component {
  public:
    engine::Ref<engine::ui::UITexture> item_Texture;
    engine::Ref<engine::ui::UILabel> ch_Label, ep_Label, btnLabel;
    int itemIndex = -1;
    std::string itemStr;
    QuizBannerData* Data = nullptr;
    DateTime now;

    // Binds the cell to its data; called by the grid whenever the cell shows an item.
    void UpdateData(QuizBannerData& data);
    void Click();
    // The cover, chapter name and episode title of an episode on a cell's three widgets.
    static void ShowEpisode(engine::ui::UITexture* cover, engine::ui::UILabel* chapter,
                            engine::ui::UILabel* episode, int ch, int ep);
    // "HHH MMM" of a wait: total hours, the last minute read as one.
    static std::string CountdownText(int64_t leftTicks);

    void Start() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};

// The list's controller: the missed questions as cells of a reusable-cell grid. The lock of a cell is
// decided when the cells are made and released only when a cell is bound after its wait.
class QuizItem : public engine::Component {
  public:
    engine::Ref<engine::ui::UIScrollList> QuizGrid;
    int listCnt = 0;
    const std::vector<std::string>* itemList = nullptr;
    DateTime now;
    std::vector<QuizBannerData> data;

    void Awake() override;
    void InitData();
    void CreateItem();
    void SettingStageItemScrollPosition(int focusStage);
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};

// On the list object: shows the list.
class QuizSelect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> quizSelectList;
    void ShowQuizList();
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};

// The missed-question list ("Prefabs/UI/QuizCollectPopup") behind the lobby's quiz-list button.
class QuizListPopup : public UIContainer {
  public:
    engine::Ref<engine::GameObject> closeBtn, mQuizListObj, noneBack;
    engine::Ref<engine::ui::UILabel> sTitle, sNoneLabel;

    void Show();
    void ClickCloseButton();
    void CB_Close();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
