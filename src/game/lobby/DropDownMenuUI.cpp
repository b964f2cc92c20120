/*
 * Runs the menu's fold and unfold as one guarded move at a time. PlayDown and PlayUp set what must
 * show during the move, then Move locks the input and starts the tweens, and the callback given to
 * Move releases the lock. An unfold ends with all four colliders on and the arrow flipped; a fold
 * ends in SetActiveFalse, which also rewinds the tweens. mbMoving is the shared lock.
 */
#include "game/lobby/DropDownMenuUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/data/TableReader.h"
#include "ui/BoxCollider.h"
#include "ui/TweenHeight.h"
#include "ui/TweenPosition.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
void Shown(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void DropDownMenuUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "Arrow", Arrow);
    ctx.Bind(def, "Rangking", Rangking);
    ctx.Bind(def, "Google", Google);
    ctx.Bind(def, "Quizlist", Quizlist);
    ctx.Bind(def, "Arrow_NewLabel", Arrow_NewLabel);
    ctx.Bind(def, "Quizlist_NewLabel", Quizlist_NewLabel);
}

std::vector<std::string> DropDownMenuUI::RequiredPaths() const {
    return {"Frame"};
}

// Without a table reader the answer is false, so the badges stay hidden.
bool DropDownMenuUI::HasWrongAnswers() {
    const TableReader* reader = TableReader::Instance();
    return reader && !reader->incorrectQuizList.empty();
}

bool DropDownMenuUI::IsMoving() const {
    return mbMoving;
}

void DropDownMenuUI::SetColliders(bool on) {
    for (const auto* button : {&Arrow, &Rangking, &Google, &Quizlist})
        if (GameObject* o = button->Get())
            if (auto* collider = o->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(on);
}

void DropDownMenuUI::SetArrowFlip(bool flipped) {
    if (GameObject* arrow = Arrow.Get())
        if (auto* sprite = arrow->GetComponent<engine::ui::UISprite>()) sprite->flipY = flipped;
}

engine::ui::TweenHeight* DropDownMenuUI::FrameTween() const {
    GameObject* frame = Find("Frame");
    return frame ? frame->GetComponent<engine::ui::TweenHeight>() : nullptr;
}

// Sets the lock but doesn't clear it: `done` must reset mbMoving and turn colliders back on, or
// PlayDown and PlayUp would return early from then on.
void DropDownMenuUI::Move(bool down, std::function<void()> done) {
    mbMoving = true;
    SetColliders(false);
    for (const auto* button : {&Arrow, &Rangking, &Google, &Quizlist})
        if (GameObject* o = button->Get())
            if (auto* tween = o->GetComponent<engine::ui::TweenPosition>()) tween->Play(down);
    engine::ui::TweenHeight* height = FrameTween();
    if (!height) {
        // Without the frame's tween the buttons jump to their places.
        for (const auto* button : {&Arrow, &Rangking, &Google, &Quizlist})
            if (GameObject* o = button->Get())
                if (auto* tween = o->GetComponent<engine::ui::TweenPosition>()) tween->Finish();
        // Here `done` runs inside this call, so the menu is already unlocked when PlayDown or
        // PlayUp returns.
        done();
        return;
    }
    // Only the last move's end runs.
    height->SetOnFinished(std::move(done));
    height->Play(down);
}

void DropDownMenuUI::PlayDown() {
    if (mbMoving) return;
    // The three buttons are shown before the move so that they are seen sliding out. A fold hides
    // them only at its end, for the same reason.
    Shown(Rangking, true);
    Shown(Google, true);
    Shown(Quizlist, true);
    Shown(Arrow_NewLabel, false);
    isPlayDown = true;
    Shown(Quizlist_NewLabel, HasWrongAnswers());
    // The callback can run long after this call. It holds a Ref and not a bare pointer, so a menu
    // destroyed during the move is skipped.
    engine::Ref<DropDownMenuUI> self(this);
    Move(true, [self] {
        DropDownMenuUI* menu = self.Get();
        if (!menu) return;
        menu->mbMoving = false;
        menu->SetColliders(true);
        menu->SetArrowFlip(true);
    });
}

void DropDownMenuUI::PlayUp() {
    if (mbMoving) return;
    // Changes at the start of the fold, while the buttons are still on screen; IsMoving tells
    // whether the move has ended.
    isPlayDown = false;
    Shown(Arrow_NewLabel, HasWrongAnswers());
    Shown(Quizlist_NewLabel, false);
    engine::Ref<DropDownMenuUI> self(this);
    Move(false, [self] {
        if (DropDownMenuUI* menu = self.Get()) menu->SetActiveFalse();
    });
}

void DropDownMenuUI::SetActiveFalse() {
    mbMoving = false;
    isPlayDown = false;
    // Move left all four colliders off. Only the arrow's returns here; the other three buttons are
    // hidden and get theirs back when the next unfold ends.
    if (GameObject* arrow = Arrow.Get())
        if (auto* collider = arrow->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(true);
    Shown(Arrow_NewLabel, HasWrongAnswers());
    SetArrowFlip(false);
    Shown(Rangking, false);
    Shown(Google, false);
    Shown(Quizlist, false);
    Shown(Quizlist_NewLabel, false);
    // The tweens back at their folded start, so the next unfold starts there.
    for (const auto* button : {&Arrow, &Rangking, &Google, &Quizlist})
        if (GameObject* o = button->Get())
            if (auto* tween = o->GetComponent<engine::ui::TweenPosition>()) {
                // The direction is set to forward before the rewind because a fold last played the
                // tween backward. Play also starts the tween, so it is switched off last to hold
                // it at the folded place.
                tween->Play(true);
                tween->ResetToBeginning();
                tween->SetEnabled(false);
            }
    if (engine::ui::TweenHeight* height = FrameTween()) {
        height->Play(true);
        height->ResetToBeginning();
        height->SetEnabled(false);
    }
}
