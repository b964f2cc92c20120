#pragma once
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "ui/UIWidget.h"

namespace engine::ui {

// Bursts of sprite particles from the object's origin: count particles per burst, each living
// `lifetime` seconds, leaving at `speed` in a direction within `spread` degrees around `angle`
// (0 = up), pulled down by gravity, colour and size blending from start to end over its life.
class UIParticleBurst : public UIWidget {
  public:
    std::string sprite = "spark";
    int count = 20;
    float lifetime = 0.8f;
    float speed = 300.0f;
    float speedJitter = 0.3f;  // share of speed drawn at random
    float angle = 0.0f;
    float spread = 360.0f;
    float gravity = 600.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startSize = 24.0f;
    float endSize = 8.0f;
    bool playOnStart = false;
    bool ignoreTimeScale = false;

    void Emit() { Emit(count); }
    void Emit(int n);
    int Alive() const { return static_cast<int>(particles_.size()); }
    void Clear() { particles_.clear(); }

    void Start() override;
    void Update() override;
    void Fill(UIDrawContext& ctx, float alpha) override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    struct Particle {
        Vector2 pos, vel;
        float age = 0;
    };
    float Random01();
    std::vector<Particle> particles_;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine::ui
