#pragma once
#ifdef TQ_DEV_BUILD
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/story/QuizListPopup.h"

// Developer builds only: a browser of every episode's quiz, the missed-question list's twin over the
// developer keys ("1_1_1" .. "6_10_1"). Every cell reads "Start"; a tap opens that quiz in developer mode.

// One cell's data: a developer key and its three numbers.
struct QuizCheatBannerData {
    int qIndex = 0;
    std::string qKey;
    int chNum = 0, epNum = 0, qCnt = 0;
    int Index() const { return qIndex; }
};

// A cell ("Prefabs/UI/CheatQuizPrefab/QuizCheatBanner"): cover, chapter, episode and "Start".
class QuizCheatBanner : public engine::Component {
  public:
    engine::Ref<engine::ui::UITexture> item_Texture;
    engine::Ref<engine::ui::UILabel> ch_Label, ep_Label, btnLabel;
    int itemIndex = -1;
    std::string itemStr;
    QuizCheatBannerData* Data = nullptr;

    void UpdateData(QuizCheatBannerData& data);
    void Click();

    void Start() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};

// The browser's controller: the developer keys as cells of a reusable-cell grid.
class QuizCheatItem : public engine::Component {
  public:
    engine::Ref<engine::ui::UIScrollList> QuizGrid;
    int listCnt = 0;
    const std::vector<std::string>* itemList = nullptr;
    std::vector<QuizCheatBannerData> data;

    void InitData();
    void CreateItem();
    void SettingStageItemScrollPosition(int focusStage);
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};

// On the list object: shows the list.
class QuizCheatSelect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> quizSelectList;
    void ShowQuizList();
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};

// The browser ("Prefabs/UI/CheatQuizPrefab/QuizCheatCollectPopup") behind the lobby's "Cheat_QuizIcon".
class QuizCheatListPopup : public QuizListFrame {
  public:
    void Show();
};
#endif
