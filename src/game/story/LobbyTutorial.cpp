/*
 * Plays a room's first-visit talk one row per tap. Begin checks the topic's stored flag, and if it
 * is 0 it lifts the object above the room, loads the topic's rows and shows the first; each
 * accepted tap then runs TalkDialog again. TalkIndex holds the next row to show, so reaching a row
 * that ends the talk, or running past the last, leads to EndTutorial. The skip button and the
 * room's back key end there too, and that is where the flag is stored and the object hidden.
 */
#include "game/story/LobbyTutorial.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/core/UIContainer.h"
#include "game/story/SceneRowRead.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"

using engine::GameObject;

namespace {
constexpr int kDepthAboveRoom = 5;

void Hide(const engine::Ref<GameObject>& object) {
    if (GameObject* o = object.Get(); o && o->ActiveSelf()) o->SetActive(false);
}
}  // namespace

void LobbyTutorial::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Read(def, "text", text);
    ctx.Bind(def, "Bg", Bg);
    ctx.Bind(def, "SkipBtn", scene.SkipBtn);
    ctx.Bind(def, "dialogue_Label", scene.dialogue_Label);
    ctx.Bind(def, "speaker_left", scene.speaker_left);
    ctx.Bind(def, "speaker_right", scene.speaker_right);
    for (size_t i = 0; i < scene.illust.illust_left.size(); ++i) {
        ctx.Bind(def, "illust_left" + std::to_string(i), scene.illust.illust_left[i]);
        ctx.Bind(def, "illust_right" + std::to_string(i), scene.illust.illust_right[i]);
    }
    ctx.Bind(def, "LabelObj_Left", scene.nameLabel_Left);
    ctx.Bind(def, "LabelObj_Right", scene.nameLabel_Right);
    ctx.Bind(def, "nameLabel_left", scene.name_Label_left);
    ctx.Bind(def, "nameLabel_right", scene.name_Label_right);
}

void LobbyTutorial::Start() {
    // The handlers hold a Ref instead of a bare this, so a tap arriving after the component is
    // gone finds null and does nothing.
    engine::Ref<LobbyTutorial> self(this);
    if (GameObject* bg = Bg.Get())
        engine::ui::UIEventListener::Get(bg)->onClick = [self](GameObject*) {
            if (LobbyTutorial* t = self.Get(); t && t->RoomTakesTaps()) t->OnClickBg();
        };
    if (GameObject* skip = scene.SkipBtn.Get())
        engine::ui::UIEventListener::Get(skip)->onClick = [self](GameObject*) {
            if (LobbyTutorial* t = self.Get(); t && t->RoomTakesTaps()) t->OnClickSkip();
        };
}

// The search starts at the parent, so a UIContainer on the talk's own object is not mistaken for
// the room.
UIContainer* LobbyTutorial::Room() const {
    const GameObject* parent = GetGameObject()->Parent();
    return parent ? parent->GetComponentInParent<UIContainer>() : nullptr;
}

bool LobbyTutorial::RoomTakesTaps() const {
    if (!Showing()) return false;
    UIContainer* room = Room();
    // A talk that sits under no room has no focus to wait for and takes taps whenever it is shown.
    if (!room) return true;
    GameManager* gm = GameManager::Instance();
    return !room->mbClose && gm && gm->HasUIFocus(room->GetGameObject());
}

bool LobbyTutorial::Showing() const {
    return GetGameObject()->ActiveSelf();
}

// A missing manager or an unknown topic counts as already seen, which makes Begin hide the object.
int LobbyTutorial::Flag() const {
    GameManager* gm = GameManager::Instance();
    if (!gm) return 1;
    if (text == "Recollection") return gm->Int_Tutorial_Recollection();
    if (text == "Music") return gm->Int_Tutorial_Music();
    if (text == "Gallery") return gm->Int_Tutorial_Gallery();
    return 1;
}

void LobbyTutorial::Begin() {
    GameObject* self = GetGameObject();
    if (Flag() != 0) {
        self->SetActive(false);
        return;
    }
    // Above the room wherever the room's own depth ends up.
    UIContainer* room = Room();
    auto* below = room ? room->GetGameObject()->GetComponent<engine::ui::UIPanel>() : nullptr;
    // With the room's panel at depth 20, the talk's goes to 25. If either panel is missing, the
    // depth set on the object stays.
    if (auto* own = self->GetComponent<engine::ui::UIPanel>(); own && below)
        own->depth = below->depth + kDepthAboveRoom;
    self->SetActive(true);
    // SettingTalk must come first: it resets TalkIndex to 0 and fills the rows that TalkDialog
    // reads.
    SettingTalk();
    TalkDialog();
}

bool LobbyTutorial::EndIfShown() {
    if (!Showing()) return false;
    EndTutorial();
    return true;
}

bool LobbyTutorial::IsTopic(const std::string& topic) {
    return topic == "Recollection" || topic == "Music" || topic == "Gallery";
}

SceneRow LobbyTutorial::RowOf(const TableReader::TutorialTalk& row) {
    SceneRow out;
    ReadSceneSides(row, row.MyTalk(), out);
    return out;
}

void LobbyTutorial::SettingTalk() {
    talkData.clear();
    TalkIndex = 0;
    if (!IsTopic(text)) {
        engine::LogWarning("lobby tutorial: \"" + text + "\" is no tutorial topic; no rows");
        return;
    }
    if (const TableReader* tables = TableReader::Instance())
        for (auto& row : tables->GetTutorlaAll())
            if (TableTextIs(row->Name(), text)) talkData.push_back(row);
    // The sort is stable, so rows with the same Index keep their table order.
    std::stable_sort(talkData.begin(), talkData.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
}

void LobbyTutorial::TalkDialog() {
    // With three rows of which the last has EndPoint 1, Begin shows row 0, the first tap row 1,
    // and the second tap ends the talk without showing row 2. An empty list ends at once, and its
    // topic's flag is stored as well.
    if (TalkIndex < 0 || TalkIndex >= static_cast<int>(talkData.size()) ||
        talkData[static_cast<size_t>(TalkIndex)]->EndPoint() == 1) {
        EndTutorial();
        return;
    }
    const SceneRow row = RowOf(*talkData[static_cast<size_t>(TalkIndex)]);
    scene.ShowLine(row.line);
    // Narration hides both plates; the line keeps its colour.
    if (row.myTalk == 1) {
        Hide(scene.nameLabel_Left);
        Hide(scene.nameLabel_Right);
    }
    scene.ShowSide(row, true);
    scene.ShowSide(row, false);
    ++TalkIndex;
}

void LobbyTutorial::OnClickBg() {
    TalkDialog();
}

void LobbyTutorial::OnClickSkip() {
    EndTutorial();
}

void LobbyTutorial::EndTutorial() {
    ScenePresenter::PlayRowSound("Effect_ButtonCancel");
    // The flag is written for the three topics; any other text just hides the object.
    if (GameManager* gm = GameManager::Instance()) {
        if (text == "Recollection")
            gm->SetInt_Tutorial_Recollection(1);
        else if (text == "Music")
            gm->SetInt_Tutorial_Music(1);
        else if (text == "Gallery")
            gm->SetInt_Tutorial_Gallery(1);
    }
    GetGameObject()->SetActive(false);
}

// A host without a talk component is hidden, so it can't stay open over the room with nothing to
// end it.
void LobbyTutorial::BeginOn(engine::GameObject* host) {
    if (!host) return;
    if (auto* talk = host->GetComponent<LobbyTutorial>())
        talk->Begin();
    else
        host->SetActive(false);
}

bool LobbyTutorial::EndIfShownOn(engine::GameObject* host) {
    auto* talk = host ? host->GetComponent<LobbyTutorial>() : nullptr;
    return talk && talk->EndIfShown();
}
