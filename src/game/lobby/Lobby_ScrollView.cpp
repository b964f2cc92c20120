/*
 * Switches the lobby's list holder between a chapter page and a stage page and answers the back
 * key for both. Show_ChapterList fills the rows, binds the handlers and opens the chapter page; a
 * row tap takes the chapter number from the row's name, and Show_StageList swaps the pages and
 * hands that number to the stage grid. Going back runs the same path in reverse, from stages to
 * chapters to closed. Which page is open is not stored: it is read from the active state of the
 * page objects.
 */
#include "game/lobby/Lobby_ScrollView.h"

#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/SoundManager.h"
#include "game/lobby/ChapterScrollView.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/ScrollObject.h"
#include "game/lobby/StageisOneHundred.h"
#include "ui/UIEventListener.h"

using engine::GameObject;

namespace {
void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}
}  // namespace

void Lobby_ScrollView::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "ChapterListView", ChapterListView);
    ctx.Bind(def, "StageListView", StageListView);
    ctx.Bind(def, "ChpaterObjList", ChpaterObjList);
}

// Reads the page's own active flag; an unbound page counts as closed.
bool Lobby_ScrollView::Shown(const engine::Ref<GameObject>& page) const {
    const GameObject* o = page.Get();
    return o && o->ActiveSelf();
}

// The name must hold exactly one underscore, with text before it and nothing but a number after
// it. "Chapter_12" gives 12, while "Chapter_1_2", "_5", "Chapter_", "Chapter_3b" and "Chapter_0"
// all give 0.
int Lobby_ScrollView::ChapterOfRow(const std::string& name) {
    const size_t cut = name.find('_');
    if (cut == std::string::npos || cut == 0 || name.find('_', cut + 1) != std::string::npos) return 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    int chapter = 0;
    auto [ptr, ec] = std::from_chars(first, last, chapter);
    // from_chars stops at the first character that is no digit, so ptr short of last means
    // trailing text. A number too large for int is reported in ec, and a negative one falls to the
    // last test.
    if (ec != std::errc() || ptr != last || first == last || chapter < 1) return 0;
    return chapter;
}

void Lobby_ScrollView::BindPageButtons() {
    // The lobby binds every collider below it to its own taps when it starts; the lists' buttons and
    // rows are bound to the lists whenever a page opens.
    engine::Ref<Lobby_ScrollView> me(this);
    // These taps bypass LobbyUI::OnClick, so each handler asks TakesTaps itself, at the time of
    // the tap. onClick is assigned, so opening a page again replaces the handler instead of adding
    // a second one.
    auto bind = [&](GameObject* o, void (Lobby_ScrollView::*action)()) {
        if (!o) return;
        engine::ui::UIEventListener::Get(o)->onClick = [me, action](GameObject*) {
            if (Lobby_ScrollView* self = me.Get(); self && LobbyUI::TakesTaps()) (self->*action)();
        };
    };
    if (GameObject* page = ChapterListView.Get())
        bind(page->Find("Btn_ChapterClose"), &Lobby_ScrollView::Close_ChapterList);
    if (GameObject* page = StageListView.Get())
        bind(page->Find("Btn_StageBack"), &Lobby_ScrollView::Prev_StageList);
    if (GameObject* list = ChpaterObjList.Get()) {
        if (ChapterScrollView* view = list->GetComponent<ChapterScrollView>())
            for (ScrollObject* row : view->Ch_ListObj) {
                if (!row) continue;
                // One handler body serves all rows: the tapped object is passed on and its name
                // tells the chapter.
                engine::ui::UIEventListener::Get(row->GetGameObject())->onClick = [me](GameObject* o) {
                    if (Lobby_ScrollView* self = me.Get(); self && LobbyUI::TakesTaps())
                        self->OnClickChapterItem(o);
                };
            }
    }
}

void Lobby_ScrollView::Show_ChapterList() {
    PlaySound("Effect_ButtonNormal");
    if (GameObject* list = ChpaterObjList.Get())
        if (ChapterScrollView* view = list->GetComponent<ChapterScrollView>()) view->SettingChapterList();
    // Has to follow SettingChapterList, because the binding walks the rows in Ch_ListObj as they
    // stand at this moment.
    BindPageButtons();
    if (GameObject* page = ChapterListView.Get()) page->SetActive(true);
}

void Lobby_ScrollView::OnClickChapterItem(GameObject* row) {
    PlaySound("Effect_ButtonNormal");
    if (!row) return;
    const int chapter = ChapterOfRow(row->Name());
    if (chapter == 0) {
        engine::LogError("Lobby_ScrollView: chapter row " + row->Path() +
                         " is not named word_number; ignored");
        return;
    }
    // Show_StageList hides the chapter page, so a further row tap that arrives after the swap
    // finds it closed and is ignored.
    if (Shown(ChapterListView)) Show_StageList(chapter);
}

// The number goes to the grid unchecked here; the row path lets through nothing below 1.
void Lobby_ScrollView::Show_StageList(int chapterNum) {
    if (GameObject* page = ChapterListView.Get()) page->SetActive(false);
    GameObject* page = StageListView.Get();
    if (!page) return;
    page->SetActive(true);
    BindPageButtons();
    if (StageisOneHundred* grid = page->GetComponent<StageisOneHundred>()) grid->initDate(chapterNum);
}

void Lobby_ScrollView::Close_ChapterList() {
    PlaySound("Effect_ButtonCancel");
    if (GameObject* page = ChapterListView.Get()) page->SetActive(false);
}

// The rows are not filled or bound again: the chapter page returns with what Show_ChapterList set
// up.
void Lobby_ScrollView::Prev_StageList() {
    PlaySound("Effect_ButtonCancel");
    if (GameObject* page = StageListView.Get()) page->SetActive(false);
    if (GameObject* page = ChapterListView.Get()) page->SetActive(true);
}

// Closes both pages at once, unlike Prev_StageList, so the next back key goes to the lobby.
void Lobby_ScrollView::Close_StageList() {
    PlaySound("Effect_ButtonCancel");
    if (GameObject* page = StageListView.Get()) page->SetActive(false);
    if (GameObject* page = ChapterListView.Get()) page->SetActive(false);
}

// One key press takes one step: an open stage page returns to the chapters, the next press closes
// them, and the one after that gets true and reaches the lobby. The method called for the step
// plays the sound.
bool Lobby_ScrollView::OnBackKey_LobbyScrollView() {
    if (Shown(ChapterListView)) {
        Close_ChapterList();
        return false;
    }
    if (Shown(StageListView)) {
        Prev_StageList();
        return false;
    }
    return true;
}
