/*
 * Builds a mesh of quads along a list of points and hands it to the draw context in one call.
 * Configure loads the points and style, and Fill walks the segments, adding one quad for a plain
 * segment or several where a sprite repeats. Vertices, colours, texture coordinates and indices
 * grow together, so their order must match. Segments are separate quads with no joint geometry
 * between them.
 */
#include "ui/UILineRenderer.h"

#include <cmath>

#include "tween/ValueTween.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIDrawContext.h"
#include "ui/UIJson.h"

namespace engine::ui {

void UILineRenderer::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ConfigureWidget(def, ctx);
    UIJson j(def, ctx);
    j.Read("width", lineWidth);
    j.Read("startColor", startColor);
    j.Read("endColor", endColor);
    j.Read("sprite", sprite);
    j.Read("textureScaleX", textureScaleX);
    // The list is replaced as a whole: one bad entry reports an error and leaves the previous
    // points in place.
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
    const SpriteInfo* tex = sprite.empty() ? nullptr : SpriteAtlas::Find(sprite);
    ctx.tag = sprite;
    std::vector<Vector2> verts, uvs;
    std::vector<platform::DrawColor> colors;
    std::vector<int> idx;
    const float half = lineWidth / 2;
    const size_t n = points.size();
    // The blended colour below is multiplied by the widget's colour, alpha included. Dividing by
    // color.a takes that factor out again: a start alpha of 0.5 with color.a 0.8 and alpha 0.4
    // gives 0.4 * 0.5 = 0.2, which is 0.5 * 0.4. The lower bound avoids division by zero.
    const float k = alpha / std::max(color.a, 1e-6f);
    auto colourAt = [&](float t) {
        const Color c = tween::Lerp(startColor, endColor, t) * color;
        Color rgb = c;
        rgb.a = 1.0f;
        return rgb.ToDraw(c.a * k);
    };
    // One quad from a to b (fractions fa, fb of the whole line), the sprite's u from ua to ub.
    auto quad = [&](Vector2 a, Vector2 b, Vector2 nrm, float fa, float fb, float ua, float ub) {
        // Indices are relative to the whole mesh, so the count is taken before this quad's four
        // vertices are added.
        const int base = static_cast<int>(verts.size());
        verts.insert(verts.end(), {a + nrm, a - nrm, b - nrm, b + nrm});
        const platform::DrawColor ca = colourAt(fa), cb = colourAt(fb);
        colors.insert(colors.end(), {ca, ca, cb, cb});
        if (tex) {
            // Maps 0..1 within the sprite to its rectangle on the sheet.
            const float u0 = tex->rect.x / tex->sheetWidth, uw = tex->rect.w / tex->sheetWidth;
            const float v0 = tex->rect.y / tex->sheetHeight, vh = tex->rect.h / tex->sheetHeight;
            uvs.insert(
                uvs.end(),
                {{u0 + ua * uw, v0}, {u0 + ua * uw, v0 + vh}, {u0 + ub * uw, v0 + vh}, {u0 + ub * uw, v0}});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        const Vector2 d = b - a;
        const float len = d.Magnitude();
        // Repeated points have no direction, and the normal would divide by zero.
        if (len <= 0) continue;
        // Perpendicular to the segment and half the line width long: d = (10, 0) with width 8
        // gives (0, 4).
        const Vector2 nrm{-d.y / len * half, d.x / len * half};
        // The blend advances by point index, not by distance: with three points the middle one is
        // at 0.5 however long the segments are.
        const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
        const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        if (!tex || textureScaleX <= 0) {
            quad(a, b, nrm, ta, tb, 0.0f, 1.0f);
            continue;
        }
        // The repeats along the segment, cut where the sprite wraps (its u runs 0..1 in each piece).
        const float start = textureOffsetX - std::floor(textureOffsetX);
        float s = 0.0f;  // repeats done along the segment
        // With start 0.75 and textureScaleX 2 the pieces cover u 0.75..1, 0..1 and 0..0.75, with
        // steps 0.25, 1 and 0.75. The guard bounds the loop should rounding make the steps too
        // small to advance s.
        for (int guard = 0; s < textureScaleX && guard < 4096; ++guard) {
            const float u = std::fmod(start + s, 1.0f);
            const float step = std::min(1.0f - u, textureScaleX - s);
            const float f0 = s / textureScaleX, f1 = (s + step) / textureScaleX;
            quad(a + d * f0, a + d * f1, nrm, ta + (tb - ta) * f0, ta + (tb - ta) * f1, u, u + step);
            s += step;
        }
    }
    ctx.AddMesh(tex ? tex->texture : platform::kNoTexture, verts, uvs, colors, std::move(idx));
}

}  // namespace engine::ui
