/*
 * Blends each frame's time into a running average and writes it to a label looked up once in
 * Awake.
 */
#include "game/core/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/UILabel.h"

std::string FPSDisplay::Format(float dt) {
    char text[64];
    if (dt > 0.0f)
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", dt * 1000.0f, 1.0f / dt);
    else
        std::snprintf(text, sizeof text, "%.1f ms (-- fps)", dt * 1000.0f);
    return text;
}

void FPSDisplay::Awake() {
    engine::GameObject* child = GetGameObject()->Find("FPS_Label");
    FBS_Label = child ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}

void FPSDisplay::Update() {
    // Takes in a tenth of the difference per frame: from 0, steady frames of 0.02 s give 0.002,
    // then 0.0038.
    deltaTime += (static_cast<float>(engine::Time::DeltaTime()) - deltaTime) * 0.1f;
    if (engine::ui::UILabel* label = FBS_Label.Get()) label->SetText(Format(deltaTime));
}
