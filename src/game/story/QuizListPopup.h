#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/core/DateTime.h"
#include "game/core/UIContainer.h"
#include "ui/UIScrollList.h"

namespace engine::ui {
class UILabel;
class UITexture;
}  // namespace engine::ui

// The three numbers of a question key ("1_2_3"); false, the parts left as they were, when it is none.
bool QuizKeyParts(const std::string& key, int parts[3]);

// Binds a reusable-cell grid to an owner's `data`: every cell the grid shows gets its item through
// the cell's Banner::UpdateData.
template <class Banner, class Owner>
void FillBannerGrid(engine::ui::UIScrollList& grid, Owner* owner) {
    engine::Ref<Owner> self(owner);
    grid.onInitializeItem = [self](engine::GameObject* cell, int index) {
        Owner* item = self.Get();
        auto* banner = cell ? cell->GetComponent<Banner>() : nullptr;
        if (item && banner && index >= 0 && index < static_cast<int>(item->data.size()))
            banner->UpdateData(item->data[static_cast<size_t>(index)]);
    };
    grid.SetItemCount(static_cast<int>(owner->data.size()));
}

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

// What the quiz lists share: the title, the close button, and the list or, without items, its back.
class QuizListFrame : public UIContainer {
  public:
    engine::Ref<engine::GameObject> closeBtn, mQuizListObj, noneBack;
    engine::Ref<engine::ui::UILabel> sTitle, sNoneLabel;

    void ClickCloseButton();
    void CB_Close();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  protected:
    // Opens the frame; the list object, shown, when there are items, else null.
    engine::GameObject* ShowFrame(bool empty);
};

// The missed-question list ("Prefabs/UI/QuizCollectPopup") behind the lobby's quiz-list button.
class QuizListPopup : public QuizListFrame {
  public:
    void Show();
};
