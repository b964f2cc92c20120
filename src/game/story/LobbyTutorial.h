#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/data/TableReader.h"
#include "game/story/ScenePresenter.h"

// The first-visit talk of a lobby room (the recollection room, the music room, the gallery), drawn over
// the room on its tutorial object: a row a tap, ended by its last row, a row that ends it, the skip
// button or the room's back key. However it ends, the topic's flag is stored and the object hides. Not a
// popup: the room keeps the focus, and a tap counts only while the room holds it.
//
// Template fields: "text" (the topic), "Bg" (the tap target), "SkipBtn", "dialogue_Label",
// "speaker_left", "speaker_right", "illust_left0".."illust_left4", "illust_right0".."illust_right4",
// "LabelObj_Left", "LabelObj_Right", "nameLabel_left", "nameLabel_right".
class UIContainer;

class LobbyTutorial : public engine::Component {
  public:
    std::string text = "Default";
    engine::Ref<engine::GameObject> Bg;
    int TalkIndex = 0;
    std::vector<TableRow<TableReader::TutorialTalk>> talkData;
    // The speakers, plates, names and line, shown as the story's scene players show a row.
    ScenePresenter scene;

    // The rows whose topic is exactly `text`, in ascending Index order; none for another text.
    void SettingTalk();
    // Ends the talk, or shows the row at TalkIndex.
    void TalkDialog();
    void OnClickBg();
    void OnClickSkip();
    // "Effect_ButtonCancel", the topic's flag 1 (stored), the object hidden.
    void EndTutorial();
    static std::string ReplaceNewLine(std::string Input) {
        return ScenePresenter::ReplaceNewLine(std::move(Input));
    }
    void GetIllust(const std::string& chName, const std::string& motionName, float chAlpha,
                   const std::string& chColor) {
        scene.illust.GetIllust(chName, motionName, chAlpha, chColor);
    }
    // The object is shown.
    bool Showing() const;
    // The room's start: while the topic's flag is 0 the object shows above the room with the first row;
    // otherwise it hides.
    void Begin();
    // The room's back key: ends the talk when it shows (true); false leaves the key to the room.
    bool EndIfShown();
    // The same for a room's tutorial object: Begin on its talk (an object without one hides), and
    // EndIfShown (false without a talk).
    static void BeginOn(engine::GameObject* host);
    static bool EndIfShownOn(engine::GameObject* host);
    // The topic's stored flag; 1 for a text that is no topic.
    int Flag() const;

    static SceneRow RowOf(const TableReader::TutorialTalk& row);
    // A topic with a flag: "Recollection", "Music" or "Gallery".
    static bool IsTopic(const std::string& topic);

    void Start() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    // The room under the talk holds the focus and is not closing.
    bool RoomTakesTaps() const;
    UIContainer* Room() const;
};
