#include "ui/UILineRenderer.h"

#include <cmath>

#include "tween/ValueTween.h"
#include "ui/UIDrawContext.h"
#include "ui/UIJson.h"

namespace engine::ui {

void UILineRenderer::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ConfigureWidget(def, ctx);
    UIJson j(def, ctx);
    j.Read("width", lineWidth);
    j.Read("startColor", startColor);
    j.Read("endColor", endColor);
    if (const nlohmann::json* pts = j.Field("points")) {
        bool ok = pts->is_array();
        std::vector<Vector2> read;
        for (size_t i = 0; ok && i < pts->size(); ++i) {
            float xy[2];
            ok = TemplateContext::Numbers((*pts)[i], 2, 2, xy);
            read.push_back({xy[0], xy[1]});
        }
        if (ok)
            points = std::move(read);
        else
            j.Bad("points", "a list of [x, y]");
    }
}

void UILineRenderer::Fill(UIDrawContext& ctx, float alpha) {
    if (points.size() < 2) return;
    std::vector<Vector2> verts;
    std::vector<platform::DrawColor> colors;
    std::vector<int> idx;
    const float half = lineWidth / 2;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        const Vector2 d = b - a;
        const float len = d.Magnitude();
        if (len <= 0) continue;
        const Vector2 nrm{-d.y / len * half, d.x / len * half};
        const int base = static_cast<int>(verts.size());
        verts.insert(verts.end(), {a + nrm, a - nrm, b - nrm, b + nrm});
        const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
        const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Color ca = tween::Lerp(startColor, endColor, ta) * color;
        const Color cb = tween::Lerp(startColor, endColor, tb) * color;
        const float k = alpha / std::max(color.a, 1e-6f);
        Color ra = ca, rb = cb;
        ra.a = rb.a = 1.0f;
        colors.insert(colors.end(),
                      {ra.ToDraw(ca.a * k), ra.ToDraw(ca.a * k), rb.ToDraw(cb.a * k), rb.ToDraw(cb.a * k)});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ctx.AddMesh(platform::kNoTexture, verts, {}, colors, std::move(idx));
}

}  // namespace engine::ui
