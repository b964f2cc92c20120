/*
 * Spins a wheel and gives the picture nearest the needle to a result icon. RollRoulette starts one
 * coroutine, which turns the plate frame by frame and then calls DistanceCharge to measure the
 * icons. The isStart flag links them: it blocks a second roll until DistanceCharge clears it.
 */
#include "game/lobby/TestRoulette.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "ui/UISprite.h"

void TestRoulette::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "RoulettePlate", RoulettePlate);
    ctx.Bind(def, "Needle", Needle);
    std::vector<engine::ui::UISprite*> slots;
    if (ctx.BindList(def, "DisPlayItemSlot", slots))
        for (engine::ui::UISprite* s : slots) DisPlayItemSlot.emplace_back(s);
    // A missing or non-integer ItemCnt keeps the default of 6.
    if (auto f = def.find("fields");
        f != def.end() && f->contains("ItemCnt") && (*f)["ItemCnt"].is_number_integer())
        ItemCnt = (*f)["ItemCnt"].get<int>();
}

void TestRoulette::RollRoulette() {
    if (isStart) return;
    isStart = true;
    StartCoroutine("CoRollRoulette", CoRollRoulette());
}

engine::Routine TestRoulette::CoRollRoulette() {
    isStart = true;
    co_await engine::WaitForSeconds(2.0);
    float speed = 100.0f * engine::Random::Range(1.0f, 6.0f);
    while (speed > 0.01f) {
        const float dt = engine::Time::DeltaTime();
        // Takes the share 2 * dt off the speed, about 3 percent at dt 0.016. The cap at 1 makes a
        // frame longer than 0.5 s stop the wheel instead of reversing it.
        speed += (0.0f - speed) * std::min(2.0f * dt, 1.0f);
        if (engine::GameObject* plate = RoulettePlate.Get()) {
            engine::Vector3 r = plate->LocalRotation();
            r.z += speed;
            plate->SetLocalRotation(r);
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(1.0);
    DistanceCharge();
}

bool TestRoulette::DistanceCharge() {
    // Cleared before the checks, so a failed result still lets the wheel roll again.
    isStart = false;
    const engine::GameObject* needle = Needle.Get();
    const size_t count = ItemCnt > 0 ? static_cast<size_t>(ItemCnt) : 0;
    // The result icon sits one past the counted slots: with ItemCnt 6 the list must hold at least
    // 7.
    if (!needle || count == 0 || DisPlayItemSlot.size() <= count) {
        engine::LogError("Something is wrong!");
        return false;
    }
    const engine::Vector3 at = needle->WorldPosition();
    int nearest = -1;
    float best = 500.0f;
    for (size_t i = 0; i < count; ++i) {
        const engine::ui::UISprite* icon = DisPlayItemSlot[i].Get();
        if (!icon) continue;
        const engine::Vector3 p = icon->GetGameObject()->WorldPosition();
        const float d = std::hypot(p.x - at.x, p.y - at.y);
        // Strict, so equal distances keep the lower index and a distance of exactly 500 is no hit.
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    engine::ui::UISprite* result = DisPlayItemSlot[count].Get();
    if (nearest < 0 || !result) {
        engine::LogError("Something is wrong!");
        return false;
    }
    result->SetSpriteName(DisPlayItemSlot[static_cast<size_t>(nearest)]->SpriteName());
    return true;
}
