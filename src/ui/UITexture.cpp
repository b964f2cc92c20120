/*
 * Resolves a resource path or encoded image bytes to a texture id and draws it as one quad over
 * the widget's rectangle, with Fill reading whatever path and id the setters or Configure stored
 * last.
 */
#include "ui/UITexture.h"

#include "ui/UIDrawContext.h"
#include "ui/UIJson.h"

namespace engine::ui {

void UITexture::SetTexture(std::string resourcePath) {
    path_ = std::move(resourcePath);
    id_ = platform::TextureIds::Get(path_);
}

void UITexture::SetTextureBytes(const std::string& name, std::vector<uint8_t> encoded) {
    path_ = name;
    id_ = platform::TextureIds::Put(name, std::move(encoded));
}

void UITexture::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ConfigureWidget(def, ctx);
    UIJson j(def, ctx);
    std::string path;
    j.Read("texture", path);
    // An empty path leaves the texture set earlier in place.
    if (!path.empty()) SetTexture(path);
    std::vector<float> uv;
    if (j.Read("uvRect", uv)) {
        if (uv.size() == 4) {
            uvX = uv[0];
            uvY = uv[1];
            uvW = uv[2];
            uvH = uv[3];
        } else {
            j.Bad("uvRect", "[x, y, w, h]");
        }
    }
}

void UITexture::Fill(UIDrawContext& ctx, float alpha) {
    if (id_ == platform::kNoTexture) return;
    float l, b, r, t;
    LocalRect(l, b, r, t);
    const size_t before = ctx.list ? ctx.list->Size() : 0;
    ctx.tag = path_;
    ctx.AddQuad(id_, {uvX, uvY, uvW, uvH}, l, b, r, t, DrawColorFor(alpha));
    // Marks the item only when the list grew; otherwise back() would be an item added earlier, or
    // invalid on an empty list.
    if (ctx.list && ctx.list->Size() > before) ctx.list->Items().back().srcUV = true;
}

}  // namespace engine::ui
