#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine::ui {
class UISprite;
}

// A stand-alone wheel (not part of the daily roulette): after 2 s it spins at a random speed that eases
// to a stop, then shows on its result icon the slot icon nearest to the needle.
class TestRoulette : public engine::Component {
  public:
    engine::Ref<engine::GameObject> RoulettePlate;
    engine::Ref<engine::GameObject> Needle;
    // ItemCnt slot icons, then the result icon at index ItemCnt.
    std::vector<engine::Ref<engine::ui::UISprite>> DisPlayItemSlot;
    int ItemCnt = 6;
    bool isStart = false;

    void RollRoulette();
    // The slot icon nearest the needle, within 500 units, gives its picture to the result icon; false
    // (logged) when there is none.
    bool DistanceCharge();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    engine::Routine CoRollRoulette();
};
