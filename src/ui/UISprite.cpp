/*
 * Draws one named atlas sprite into the draw context as a quad, a bordered nine-part shape, a cut
 * quad or a radial fan. Configure reads the name and the look, and Fill looks the sprite up again
 * on each call, so a new name takes effect at the next draw. The fill amount is clamped while
 * drawing, and the stored field keeps whatever was set.
 */
#include "ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "ui/SpriteAtlas.h"
#include "ui/UIDrawContext.h"
#include "ui/UIJson.h"

namespace engine::ui {
namespace {
// Names stand in the order of the enumerators of Type and, below, FillDirection; a new enumerator
// needs its name at the same position.
constexpr const char* kTypes[] = {"Simple", "Sliced", "Filled"};
constexpr const char* kFills[] = {"Horizontal", "Vertical", "Radial360"};
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

void UISprite::MakePixelPerfect() {
    if (const SpriteInfo* s = SpriteAtlas::Find(spriteName_)) {
        width = s->Width();
        height = s->Height();
    }
}

void UISprite::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("sprite", spriteName_);
    ConfigureWidget(def, ctx);
    // Needs the sprite name read above. One given dimension is enough to keep the sprite's own
    // size out.
    if (!j.Has("size") && !j.Has("width") && !j.Has("height")) MakePixelPerfect();
    j.ReadEnum("spriteType", type, kTypes);
    j.ReadEnum("fillDirection", fillDirection, kFills);
    j.Read("fillAmount", fillAmount);
    j.Read("invert", invert);
    j.Read("flipX", flipX);
    j.Read("flipY", flipY);
}

void UISprite::Fill(UIDrawContext& ctx, float alpha) {
    const SpriteInfo* s = SpriteAtlas::Find(spriteName_);
    if (!s) return;
    float l, b, r, t;
    LocalRect(l, b, r, t);
    const platform::DrawColor c = DrawColorFor(alpha);
    ctx.tag = spriteName_;
    // Flipping swaps the edges, which mirrors the quad. Filled sprites keep their edges in order,
    // because the cuts below measure from them.
    if (type != Type::Filled) {
        if (flipX) std::swap(l, r);
        if (flipY) std::swap(b, t);
    }
    switch (type) {
        case Type::Simple:
            ctx.AddQuad(s->texture, s->rect, l, b, r, t, c);
            break;
        case Type::Sliced:
            if (s->HasBorder())
                ctx.AddSliced(*s, std::min(l, r), std::min(b, t), std::max(l, r), std::max(b, t), c);
            else
                ctx.AddQuad(s->texture, s->rect, l, b, r, t, c);
            break;
        case Type::Filled: {
            const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
            if (amount <= 0.0f) return;
            platform::DrawRect src = s->rect;
            if (fillDirection == FillDirection::Horizontal) {
                // Quad and source shrink by the same share, so the picture is cut rather than
                // squeezed. From 0 to 200 at 0.25, the quad ends at 50, or starts at 150 when
                // inverted, with the source moved three quarters along.
                const float cut = (r - l) * amount;
                src.w = s->rect.w * amount;
                if (invert) {
                    src.x = s->rect.x + s->rect.w - src.w;
                    l = r - cut;
                } else {
                    r = l + cut;
                }
                ctx.AddQuad(s->texture, src, l, b, r, t, c);
            } else if (fillDirection == FillDirection::Vertical) {
                const float cut = (t - b) * amount;
                src.h = s->rect.h * amount;
                if (invert) {
                    b = t - cut;  // from the top down
                } else {
                    // Source y grows downwards while the quad's y grows upwards, so the bottom
                    // part is the end of the source: y 10, height 40 at 0.25 gives y 40, height
                    // 10.
                    src.y = s->rect.y + s->rect.h - src.h;  // from the bottom up
                    t = b + cut;
                }
                ctx.AddQuad(s->texture, src, l, b, r, t, c);
            } else {
                FillRadial(ctx, *s, l, b, r, t, c);
            }
            break;
        }
    }
}

void UISprite::FillRadial(UIDrawContext& ctx, const SpriteInfo& s, float l, float b, float r, float t,
                          const platform::DrawColor& c) {
    // A fan from the centre, clockwise from twelve o'clock (counter-clockwise when inverted).
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // A full turn takes 48 triangles and a quarter 12; tiny amounts still get 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 48)));
    const float cx = (l + r) / 2, cy = (b + t) / 2, hw = (r - l) / 2, hh = (t - b) / 2;
    std::vector<Vector2> pts{{cx, cy}}, uvs;
    const float u0 = s.rect.x / s.sheetWidth, v0 = s.rect.y / s.sheetHeight;
    const float uw = s.rect.w / s.sheetWidth, vh = s.rect.h / s.sheetHeight;
    auto uvOf = [&](Vector2 p) {
        return Vector2{u0 + (p.x - l) / (r - l) * uw, v0 + (t - p.y) / (t - b) * vh};
    };
    for (int i = 0; i <= steps; ++i) {
        const float a = amount * 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        const float dx = std::sin(invert ? -a : a), dy = std::cos(a);
        // Out to the rectangle's edge along the ray.
        const float k = 1.0f / std::max(std::abs(dx), std::abs(dy));
        pts.push_back({cx + dx * k * hw, cy + dy * k * hh});
    }
    for (const auto& p : pts) uvs.push_back(uvOf(p));
    std::vector<int> idx;
    // Point 0 is the centre and the rim has steps + 1 points, so i + 1 stays in range at the last
    // triangle.
    for (int i = 1; i <= steps; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    ctx.AddMesh(s.texture, pts, uvs, {c}, std::move(idx));
}

}  // namespace engine::ui
