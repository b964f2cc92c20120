#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class ChapterScrollView;
class StageisOneHundred;

// The lobby's chapter and stage lists on the lobby's list holder: the chapter page, the stage page
// (the holder's child "StageList", with its stage grid) and the chapter rows. The pages' own buttons
// "Btn_ChapterClose" and "Btn_StageBack" close the chapter page and go back to it.
class Lobby_ScrollView : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ChapterListView;
    engine::Ref<engine::GameObject> StageListView;
    engine::Ref<engine::GameObject> ChpaterObjList;

    void Show_ChapterList();
    void OnClickChapterItem(engine::GameObject* row);
    void Show_StageList(int chapterNum);
    void Close_ChapterList();
    void Prev_StageList();
    void Close_StageList();
    // An open list steps back (false); true when neither list was open.
    bool OnBackKey_LobbyScrollView();

    // The chapter number of a row named word "_" number; 0 for any other name.
    static int ChapterOfRow(const std::string& name);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    bool Shown(const engine::Ref<engine::GameObject>& page) const;
    void BindPageButtons();
};
