#pragma once
#include <string>
#include <vector>

#include "game/core/UIContainer.h"
#include "game/data/TableReader.h"
#include "game/story/ScenePresenter.h"

// The opening scene ("Prefabs/UI/Panel_Dialogue"): one scene of the prologue table as a talk between
// the two characters, a row a tap after its opening fade. However it ends (its last row, a row that
// ends the scene, the skip button, the back key) the pre-registration gift opens next.
class panel_DialogLobby : public UIContainer {
  public:
    ScenePresenter scene;
    std::vector<TableRow<TableReader::Talk>> talkData;
    int TalkIndex = 0;
    // Opened again from the recollection room: its close opens nothing (the gift is given once).
    bool isReplay = false;

    // The rows whose scene number is EpisodeNumber, in ascending Index order.
    void TalkDateChange(int EpisodeNumber);
    void Show();
    // Ends the scene, or shows the row at TalkIndex.
    void TalkDialog();
    std::string GetBg(const std::string& name) { return scene.GetBg(name); }
    static std::string ReplaceNewLine(std::string Input) {
        return ScenePresenter::ReplaceNewLine(std::move(Input));
    }
    void GetIllust(const std::string& chName, const std::string& motionName, float chAlpha,
                   const std::string& chColor) {
        scene.illust.GetIllust(chName, motionName, chAlpha, chColor);
    }

    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCheckBtn();
    void CB_Close();

    static SceneRow RowOf(const TableReader::Talk& row);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    void OnDestroy() override;
};
