#pragma once
// The stage tutorials' test fixture: a tutorial shown on the stage screen of a shipped stage, with what
// its board shows (pictures, the cells widgets stand on), and where the screenshots go.
#include <filesystem>
#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "ui/UISprite.h"

namespace tutorialtest {

using engine::GameObject;
using engine::Vector3;

inline std::string Shot(const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    return (shots / name).string();
}

inline std::string Picture(const TutorialPopupUI::strBlock& b) {
    return b.imgBlock ? b.imgBlock->SpriteName() : "?";
}

// A stage screen on a shipped stage with no tutorial of its own, the tutorial of `tutorialStage`
// shown on it as the trigger shows one.
struct TutorialOn {
    StageRun stage{5};
    TutorialPopupUI* ui = nullptr;
    GameObject* popup = nullptr;
    int64_t shownAt = 0;

    bool Open(int tutorialStage) {
        if (!stage.Start() || !stage.ToPlay()) return false;
        GameManager& gm = *stage.Hub();
        popup = gm.mTutorialPopUp.Get();
        ui = popup ? popup->GetComponent<TutorialPopupUI>() : nullptr;
        if (!ui) return false;
        gm.miStageNo = tutorialStage;
        Show();
        return true;
    }
    void Show() {
        stage.Hub()->StartTutorial();
        shownAt = stage.run->FrameCount();
    }
    // Frames from the show to the start of pass n.
    int64_t ToPass(int n) {
        const int64_t before = stage.run->FrameCount();
        stage.run->RunUntil([&] { return ui->Passes() >= n; }, 60 * 20);
        return stage.run->FrameCount() - before;
    }
    void Seconds(double s) { stage.run.RunSeconds(s); }
    TutorialPopupUI::strBlock& Block(int i) { return ui->mListBlock[size_t(i)]; }
    Vector3 CellLocal(int c) { return ui->mListCell[size_t(c)].obj->LocalPosition(); }
    Vector3 CellWorld(int c) { return ui->mListCell[size_t(c)].obj->WorldPosition(); }
    // The board cell a widget stands on (-1: none).
    int CellOf(const TutorialPopupUI::strBlock& b) {
        const Vector3 p = b.obj->LocalPosition();
        for (int c = 0; c < 25; ++c)
            if ((CellLocal(c) - p).Magnitude() < 1.0f) return c;
        return -1;
    }
    // Each board cell: does a widget with a picture stand on it?
    std::vector<bool> Occupied() {
        std::vector<bool> out(25, false);
        for (auto* list : {&ui->mListBlock, &ui->mListNewBlock})
            for (auto& b : *list)
                if (int c = CellOf(b); c >= 0 && b.obj->ActiveSelf() && !Picture(b).empty())
                    out[size_t(c)] = true;
        return out;
    }
};

}  // namespace tutorialtest
