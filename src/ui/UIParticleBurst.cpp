/*
 * Simulates and draws short-lived sprite particles in the widget's local space. Emit appends
 * particles with a random direction and speed, Update ages and moves them and drops the expired
 * ones, and Fill draws one quad for each that remains. Colour and size aren't stored per particle
 * but worked out from its age, so changing those settings also affects particles in flight.
 */
#include "ui/UIParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "tween/ValueTween.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIDrawContext.h"
#include "ui/UIJson.h"

namespace engine::ui {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

void UIParticleBurst::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ConfigureWidget(def, ctx);
    UIJson j(def, ctx);
    j.Read("sprite", sprite);
    j.Read("count", count);
    j.Read("lifetime", lifetime);
    j.Read("speed", speed);
    j.Read("speedJitter", speedJitter);
    j.Read("angle", angle);
    j.Read("spread", spread);
    j.Read("gravity", gravity);
    j.Read("startColor", startColor);
    j.Read("endColor", endColor);
    j.Read("startSize", startSize);
    j.Read("endSize", endSize);
    j.Read("playOnStart", playOnStart);
    j.Read("ignoreTimeScale", ignoreTimeScale);
}

// A small generator of its own: particles are looks only and must not move the game's random stream.
float UIParticleBurst::Random01() {
    // An xorshift step, which maps zero to zero, so seed_ must start non-zero; from there it can't
    // reach zero.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and below
    // 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void UIParticleBurst::Start() {
    if (playOnStart) Emit();
}

void UIParticleBurst::Emit(int n) {
    for (int i = 0; i < n; ++i) {
        // Half the spread lies on either side of angle. Sine goes to x and cosine to y below, so 0
        // degrees is up and 90 is right.
        const float a = (angle + (Random01() - 0.5f) * spread) * kDegToRad;
        // The jitter only slows: speed 300 with jitter 0.3 gives speeds from just above 210 up to
        // 300.
        const float v = speed * (1.0f - speedJitter * Random01());
        particles_.push_back({{0, 0}, {std::sin(a) * v, std::cos(a) * v}, 0});
    }
}

void UIParticleBurst::Update() {
    if (particles_.empty()) return;
    const float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    bool expired = false;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already affects the move.
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
        expired |= p.age >= lifetime;
    }
    // Skips the compaction pass in frames where nothing has expired.
    if (!expired) return;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [this](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
}

void UIParticleBurst::Fill(UIDrawContext& ctx, float alpha) {
    const SpriteInfo* s = SpriteAtlas::Find(sprite);
    if (!s) return;
    ctx.tag = sprite;
    for (const auto& p : particles_) {
        // A lifetime of zero or less would make the division meaningless, so the end look is used.
        const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const Color c = tween::Lerp(startColor, endColor, t) * color;
        const float half = tween::Lerp(startSize, endSize, t) / 2;
        Color rgb = c;
        rgb.a = 1.0f;
        ctx.AddQuad(s->texture, s->rect, p.pos.x - half, p.pos.y - half, p.pos.x + half, p.pos.y + half,
                    rgb.ToDraw(c.a * alpha / std::max(color.a, 1e-6f)));
    }
}

}  // namespace engine::ui
