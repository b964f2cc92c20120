/*
 * Runs a popup room in which tapping a chapter first selects it and then replays it. Awake fixes
 * how many chapters are open, and Show then binds the buttons, marks every entry open or locked
 * and resets the selection. Taps come in through OnClick, which handles the closing names, offers
 * the rest to the lobby bar and passes what remains to ChapterTap. SaveClickObject holds the
 * highlighted entry and ThisCoroutin the one running slideshow, so a slideshow is stopped before
 * another starts and before the room closes.
 */
#include "game/story/Panel_Recollection.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/LobbyTutorial.h"
#include "game/story/RecollectionTextureLoader.h"
#include "game/story/Recollection_Epsode.h"
#include "game/story/SelectorMove.h"
#include "ui/TweenAlpha.h"
#include "ui/UITexture.h"

using engine::GameObject;
using popupsteps::PlaySound;

void Panel_Recollection::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    // BindList fills plain pointers; the member keeps them as Refs, which Entry and the loops test
    // before use.
    std::vector<Recollection_Epsode*> entries;
    ctx.BindList(def, "GameOpject_Epsode", entries);
    GameOpject_Epsode.assign(entries.begin(), entries.end());
    ctx.Bind(def, "selector", selector);
    ctx.Bind(def, "Center_Texture", Center_Texture);
    ctx.Read(def, "FadeTime", FadeTime);
    ctx.Read(def, "LookTextureTime", LookTextureTime);
    ctx.Bind(def, "Tutorial_Obj", Tutorial_Obj);
    ctx.Bind(def, "Bar", Bar);
    // Both values are waited on by the slideshow, so a negative one is reported here. Zero passes
    // the check.
    if (FadeTime < 0.0f || LookTextureTime < 0.0f) ctx.Error("FadeTime and LookTextureTime are not negative");
}

std::vector<std::string> Panel_Recollection::RequiredPaths() const {
    // Show looks up this child by the same name to bind its buttons, so the two strings must stay
    // equal.
    return {"top_Lobby"};
}

void Panel_Recollection::Awake() {
    // With chapter 3 in progress the count is 2; once all episodes are finished it is 3. Without a
    // game manager it stays 0 and every chapter is locked.
    if (GameManager* gm = GameManager::Instance())
        ClearEpsode = gm->Int_IsEpAllEnd() == 1 ? gm->Int_ChapterNumber() : gm->Int_ChapterNumber() - 1;
    UIContainer::Awake();
}

// Takes a position counted from 0, so chapter n is at n - 1. Any position outside the list gives
// null, which lets callers pass kNone (-999) without a test of their own.
Recollection_Epsode* Panel_Recollection::Entry(int position) const {
    if (position < 0 || position >= static_cast<int>(GameOpject_Epsode.size())) return nullptr;
    return GameOpject_Epsode[static_cast<size_t>(position)].Get();
}

// The whole rest of the name must be a number from 1 to `entries`. With 6 entries "Epsode_3" gives
// 3, while "Epsode_0", "Epsode_7", "Epsode_3x" and "Epsode_" give nothing.
std::optional<int> Panel_Recollection::EpsodeOfName(const std::string& name, int entries) {
    const std::string head = "Epsode_";
    if (name.compare(0, head.size(), head) != 0 || name.size() == head.size()) return std::nullopt;
    int n = 0;
    const char* first = name.data() + head.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, n);
    // `end != last` rejects trailing characters, and the error code catches a number too large for
    // an int.
    if (error != std::errc() || end != last || n < 1 || n > entries) return std::nullopt;
    return n;
}

void Panel_Recollection::Show() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameObject* self = GetGameObject();
    self->SetActive(true);
    ShowInit(0, true);
    // A highlight from an earlier showing is forgotten, so the first tap has no previous entry to
    // switch off.
    SaveClickObject = kNone;

    SetChildBtn(self->Find("Bottom (1)/Grid"));
    SetChildBtn(self->FindChild("top_Lobby"));
    LobbyBottomBar* bar = Bar.Get();
    if (bar) bar->Bind(*this);

    for (int i = 0; i < static_cast<int>(GameOpject_Epsode.size()); ++i) {
        Recollection_Epsode* entry = Entry(i);
        if (!entry) continue;
        SetBtnObject(entry->GetGameObject());
        // Positions count from 0 and chapters from 1: with ClearEpsode at 2, positions 0 and 1
        // pass true, and the third entry passes false with chapter number 3.
        entry->SetEpsodeBlind(i < ClearEpsode, i + 1);
        entry->changeLocal();
    }

    if (GameObject* center = Center_Texture.Get()) {
        Center_Tex_Component = center->GetComponent<engine::ui::UITexture>();
        Center_Tween = center->GetComponent<engine::ui::TweenAlpha>();
    }
    // The fade lasts exactly as long as the slideshow waits for it, so a picture is swapped only
    // when the fade-out has had its full time.
    if (auto* tween = Center_Tween.Get()) tween->duration = FadeTime;

    // 0 is no chapter's number, so the selector starts with no chapter chosen.
    if (SelectorMove* move = selector.Get()) move->SelectorPosition({}, 0);
    StopSlide();
    // Number 0 makes the routine return at once: no picture is set until a chapter is selected.
    ThisCoroutin = StartCoroutine(EpsodeTextureSlide(0));

    if (bar) bar->HideBadges();
    // The unlock flag is used up by this visit. It is cleared before the badges come back below,
    // and the lobby's own label is switched off with it.
    if (gm->Int_EpUnlock() == 1) {
        gm->SetInt_EpUnlock(0);
        if (LobbyUI* lobby = gm->mLobbyUI.Get())
            if (GameObject* label = lobby->recolNewLabel.Get()) label->SetActive(false);
    }
    // The recollection mark stays off: the badge was just seen.
    if (bar) bar->ShowBadges();

    ShowTutorial();
}

void Panel_Recollection::ShowTutorial() {
    LobbyTutorial::BeginOn(Tutorial_Obj.Get());
}

void Panel_Recollection::ChangeLanguage() {
    if (LobbyBottomBar* bar = Bar.Get()) bar->ChangeLanguage();
    for (const auto& entry : GameOpject_Epsode)
        if (Recollection_Epsode* e = entry.Get()) e->changeLocal();
    UIContainer::ChangeLanguage();
}

// The order of the tests matters: fixed names come first, then the bar's buttons, and any other
// name is tried as a chapter. A null click gives an empty name, which matches no branch that uses
// `clicked`.
void Panel_Recollection::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    // The bar may hold on to the callback, so it captures a Ref and does nothing if the room is
    // gone by then.
    engine::Ref<Panel_Recollection> self(this);
    auto close = [self] {
        if (Panel_Recollection* room = self.Get()) room->OnClickCheckBtn();
    };
    LobbyBottomBar* bar = Bar.Get();
    if (name == "dummy_sprite") {
        if (auto* tween = clicked->GetComponent<engine::ui::TweenAlpha>()) tween->SetEnabled(false);
        clicked->SetActive(false);
    } else if (name == "back") {
        PlaySound("Effect_ButtonCancel");
        OnClickCheckBtn();
    } else if (name == "Sprite") {
        PlaySound("Effect_ButtonNormal");
        OnClickCheckBtn();
    } else if (name == "BtnCheck") {
        OnClickCheckBtn();
    } else if (bar && bar->Answer(name, LobbyBottomBar::Panel::Recollection, close)) {
    } else if (!name.empty()) {
        PlaySound("Effect_ButtonNormal");
        ChapterTap(name);
    }
    UIContainer::OnClick(clicked);
}

// Handles both taps on a chapter. The selector's answer tells them apart: false starts the
// slideshow, true goes on to the replay.
void Panel_Recollection::ChapterTap(const std::string& name) {
    const std::optional<int> chapter = EpsodeOfName(name, static_cast<int>(GameOpject_Epsode.size()));
    if (!chapter) {
        engine::LogDebug("recollection room: \"" + name + "\" is no chapter; ignored");
        return;
    }
    const int n = *chapter;
    Recollection_Epsode* entry = Entry(n - 1);
    if (n > ClearEpsode || !entry) return;  // locked
    // The old highlight goes off before the new one comes on. In this order a second tap on the
    // same entry leaves it highlighted.
    if (Recollection_Epsode* before = Entry(SaveClickObject)) before->ClickThis(false);
    SaveClickObject = n - 1;
    entry->ClickThis(true);

    SelectorMove* move = selector.Get();
    if (!move) return;
    if (!move->SelectorPosition(entry->GetGameObject()->WorldPosition(), n)) {
        StopSlide();
        ThisCoroutin = StartCoroutine(EpsodeTextureSlide(n));
        return;
    }
    GameManager* gm = GameManager::Instance();
    TableReader* tables = TableReader::Instance();
    if (!gm || !tables) return;
    // A chapter whose table does not load would replay the one loaded before: nothing opens.
    if (!tables->ReadEpTable(n)) {
        engine::LogError("recollection room: the comic table of chapter " + std::to_string(n) +
                         " did not load; no replay");
        return;
    }
    // ShowEpisodePanel reads this flag to choose the replay from episode 1 over the current
    // episode, so it must be set before the call.
    gm->SetInt_EpisodeReplay(1);
    engine::LogDebug("recollection room: replaying chapter " + std::to_string(n));
    gm->ShowEpisodePanel();
}

// 0 stands for no slideshow, so a repeated call does nothing.
void Panel_Recollection::StopSlide() {
    if (ThisCoroutin != 0) StopCoroutine(ThisCoroutin);
    ThisCoroutin = 0;
}

void Panel_Recollection::ShowSlide(int picture) {
    if (auto* texture = Center_Tex_Component.Get())
        texture->SetTexture(RecollectionTextureLoader::TexDate(kSlideSet, picture));
}

// Loops until StopSlide ends it. `picture` holds the next picture to show, running 0, 1, 2, 3, 4
// and back to 0. With the default times the first swap comes after 2.5 s of fade-in and viewing
// plus 0.5 s of fade-out, then one every 3 s.
engine::Routine Panel_Recollection::EpsodeTextureSlide(int EpsodeNumber) {
    // Every chapter shows the same slide set.
    if (EpsodeNumber == 0) co_return;
    int picture = 0;
    ShowSlide(picture);
    picture = 1;
    if (auto* tween = Center_Tween.Get()) tween->PlayForward();
    co_await engine::WaitForSeconds(FadeTime + LookTextureTime);
    for (;;) {
        if (auto* tween = Center_Tween.Get()) tween->PlayReverse();
        co_await engine::WaitForSeconds(FadeTime);
        // The swap happens between fade-out and fade-in, while the old picture is faded away.
        ShowSlide(picture);
        picture = picture == kSlides - 1 ? 0 : picture + 1;
        if (auto* tween = Center_Tween.Get()) tween->PlayForward();
        co_await engine::WaitForSeconds(FadeTime + LookTextureTime);
    }
}

void Panel_Recollection::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    // A tutorial on show takes the key press for itself: it ends and the room stays open. Only the
    // next press closes the room.
    if (!LobbyTutorial::EndIfShownOn(Tutorial_Obj.Get())) OnClickCheckBtn();
    UIContainer::OnBackKey();
}

void Panel_Recollection::OnClickCheckBtn() {
    // A second request while the room is already closing is dropped, so Close is not asked for
    // twice.
    if (mbClose) return;
    StopSlide();
    Close([this] { CB_Close(); });
}

void Panel_Recollection::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}
