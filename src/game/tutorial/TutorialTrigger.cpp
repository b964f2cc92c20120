// The stage tutorials' trigger on the game manager: the popup found, the seen flags spent, the start.
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/ingame/StageScreenState.h"
#include "game/tutorial/TutorialPopupUI.h"

// Rebuilds the flags from the stored comma-separated text, one per entry of arrTutorialStageIndex.
// With three stages and the text "1,1" it returns "1", "1", "0", so a flag absent from the text
// counts as already spent.
std::vector<std::string> StageScreenState::TutorialLookEntries() const {
    const GameManager& gm = Hub();
    const size_t count = gm.arrTutorialStageIndex.size();
    std::vector<std::string> entries;
    const std::string& text = gm.TutorialLook();
    if (!text.empty()) {
        std::string entry;
        std::istringstream in(text);
        while (std::getline(in, entry, ',')) entries.push_back(entry);
        // getline yields no field after a final comma, so the empty one is added here: "1,0,"
        // gives three entries, not two.
        if (text.back() == ',') entries.emplace_back();
    }
    if (entries.size() != count) {
        // Longer lists lose their tail and shorter ones are filled up, so an index into
        // arrTutorialStageIndex is also an index here.
        entries.resize(count, "0");
    }
    return entries;
}

void StageScreenState::Init_Tutorial() {
    if (!mTutorialPopUp) {
        engine::GameObject* root = engine::GameObject::FindByName("UI Root");
        engine::GameObject* popup = root ? root->FindChild("TutorialPopup") : nullptr;
        if (!popup) engine::LogError("Init_Tutorial: no \"UI Root/TutorialPopup\" in the scene");
        mTutorialPopUp = popup;
    }
    if (engine::GameObject* popup = mTutorialPopUp.Get()) popup->SetActive(false);
}

// A true answer also spends the flag, so asking again for the same stage gives false. The first
// index matching miStageNo decides; later duplicates are not looked at.
bool StageScreenState::CheckTutorial() {
    const GameManager& gm = Hub();
    for (size_t i = 0; i < gm.arrTutorialStageIndex.size(); ++i)
        if (gm.arrTutorialStageIndex[i] == gm.miStageNo) return CheckTutorialLook(static_cast<int>(i));
    return false;
}

bool StageScreenState::CheckTutorialLook(int index) {
    std::vector<std::string> entries = TutorialLookEntries();
    if (index < 0 || index >= static_cast<int>(entries.size()) || entries[size_t(index)] != "1") return false;
    // Cleared and stored before returning: "1,1,0" with index 1 becomes "1,0,0".
    entries[size_t(index)] = "0";
    combineString(entries);
    return true;
}

void StageScreenState::combineString(const std::vector<std::string>& arr) {
    std::string joined;
    for (size_t i = 0; i < arr.size(); ++i) {
        if (i > 0) joined += ',';
        joined += arr[i];
    }
    Hub().SetTutorialLook(joined);
}

void StageScreenState::StartTutorial() {
    engine::GameObject* popup = mTutorialPopUp.Get();
    auto* ui = popup ? popup->GetComponent<TutorialPopupUI>() : nullptr;
    if (!ui) {
        engine::LogError("StartTutorial: the tutorial popup is missing");
        return;
    }
    // Set only once the popup is known to exist, so a failed start leaves no tutorial marked as
    // running.
    isTutorialProgress = true;
    popup->SetActive(true);
    ui->Show();
    Hub().PushUIFocus(popup);
}
