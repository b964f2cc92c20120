/*
 * Draws a sorted list with an SDL_Renderer, scaled from reference space into the letterboxed
 * stage. Draw computes box_ for the current output size first, because clipping and the three item
 * drawers all convert through it. Textures load on first use into slots indexed by id, and
 * rendered text is cached by content and font. Both kinds carry colour and alpha modulation left
 * by the previous draw, so each drawer sets it before copying. frame_ counts draws and dates the
 * cached texts, which Evict drops once they go unused.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/draw/Utf8.h"

namespace platform {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        engine::LogError(std::string("cannot start PNG loading: ") + IMG_GetError());
}

// The textures belong to renderer_, which is not destroyed here; it must still exist when this
// runs.
SdlRenderer::~SdlRenderer() {
    for (auto& slot : textures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

int SdlRenderer::Width() const {
    // Zero is kept if the query fails, and Letterbox::For then falls back to scale 1.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Returns the cached texture and its size, loading it when needed. A failed load is remembered as
// null and not tried again until the version changes. A negative id leaves w and h untouched.
SDL_Texture* SdlRenderer::TextureFor(TextureId id, int& w, int& h) {
    if (id < 0) return nullptr;
    if (static_cast<size_t>(id) >= textures_.size()) textures_.resize(static_cast<size_t>(id) + 1);
    // Taken after the resize, which may move the slots.
    TextureSlot& slot = textures_[static_cast<size_t>(id)];
    const int version = TextureIds::Version(id);
    // The picture behind the id was replaced, so the old texture is freed and the slot starts
    // afresh.
    if (slot.tried && slot.version != version) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        slot = TextureSlot{};
    }
    if (!slot.tried) {
        slot.tried = true;
        slot.version = version;
        const std::string& path = TextureIds::Path(id);
        std::shared_ptr<const std::vector<uint8_t>> bytes = TextureIds::Bytes(id);
        // No bytes put in memory for this id: it is an asset, read by its path.
        if (!bytes) bytes = engine::Resources::LoadBytes(path);
        if (bytes) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            slot.texture = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
            if (!slot.texture) engine::LogError("cannot load texture " + path + ": " + IMG_GetError());
        }
        if (slot.texture) {
            SDL_QueryTexture(slot.texture, nullptr, nullptr, &slot.w, &slot.h);
            SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
        }
    }
    w = slot.w;
    h = slot.h;
    return slot.texture;
}

void SdlRenderer::ApplyClip(const DrawItem& item) {
    // Starting from the whole stage keeps unclipped items off the bars too; an item's own clip can
    // only narrow it.
    float x0 = 0, y0 = 0, x1 = kReferenceWidth, y1 = kReferenceHeight;
    if (item.clipped) {
        x0 = std::max(x0, item.clip.x);
        y0 = std::max(y0, item.clip.y);
        x1 = std::min(x1, item.clip.x + item.clip.w);
        y1 = std::min(y1, item.clip.y + item.clip.h);
    }
    float px0, py0, px1, py1;
    box_.ToTarget(x0, y0, px0, py0);
    box_.ToTarget(x1, y1, px1, py1);
    // The pixels whose centres lie inside the clip, so that it ends where its edge falls at any scale.
    auto edge = [](float p) { return static_cast<int>(std::ceil(p - 0.5f)); };
    const int left = edge(px0), top = edge(py0);
    // Clamped to 0 because a clip wholly outside the stage would give a negative size.
    SDL_Rect r{left, top, std::max(0, edge(px1) - left), std::max(0, edge(py1) - top)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Render(const DrawList& list) {
    Draw(list);
    if (present_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::Draw(const DrawList& list) {
    ++frame_;
    box_ = Letterbox::For(Width(), Height());
    // The clip is lifted first because it would also cut the background fill below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Blending is off so the bars and the background overwrite what was there, and on again before
    // the items.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    float px, py;
    box_.ToTarget(0, 0, px, py);
    SDL_FRect stage{px, py, kReferenceWidth * box_.scale, kReferenceHeight * box_.scale};
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, background_.a);
    SDL_RenderFillRectF(renderer_, &stage);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.Items()) {
        // A mesh takes its alpha from its vertices, so the item's colour cannot rule it out.
        if (item.color.a == 0 && item.kind != DrawItem::Kind::Mesh) continue;
        ApplyClip(item);
        switch (item.kind) {
            case DrawItem::Kind::Quad:
                DrawQuad(item);
                break;
            case DrawItem::Kind::Mesh:
                DrawMesh(item);
                break;
            case DrawItem::Kind::Text:
                DrawText(item);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Looking through the cache on every 60th frame is enough, since entries may stay a while.
    if (frame_ % 60 == 0) Evict();
    layouter_.EndFrame();
}

void SdlRenderer::DrawQuad(const DrawItem& item) {
    float x, y;
    box_.ToTarget(item.dst.x, item.dst.y, x, y);
    SDL_FRect dst{x, y, item.dst.w * box_.scale, item.dst.h * box_.scale};
    if (item.texture == kNoTexture) {
        SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int tw, th;
    SDL_Texture* tex = TextureFor(item.texture, tw, th);
    if (!tex) return;
    platform::DrawRect s = item.src;
    // Fractions become pixels of this texture: x 0.25 at width 512 is 128.
    if (item.srcUV) s = {s.x * tw, s.y * th, s.w * tw, s.h * th};
    SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                 static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
    SDL_SetTextureColorMod(tex, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(tex, item.color.a);
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (item.angle == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    } else {
        float cx, cy;
        box_.ToTarget(item.pivotX, item.pivotY, cx, cy);
        // SDL wants the rotation centre relative to the top-left corner of dst, in target pixels.
        SDL_FPoint centre{cx - dst.x, cy - dst.y};
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, item.angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::DrawMesh(const DrawItem& item) {
    if (item.vertices.empty() || item.indices.empty()) return;
    int tw = 0, th = 0;
    SDL_Texture* tex = item.texture == kNoTexture ? nullptr : TextureFor(item.texture, tw, th);
    // A texture that failed to load skips the mesh; going on with null would fill it with plain
    // vertex colours.
    if (item.texture != kNoTexture && !tex) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve(item.vertices.size());
    for (const auto& v : item.vertices) {
        SDL_Vertex sv;
        box_.ToTarget(v.x, v.y, sv.position.x, sv.position.y);
        sv.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        sv.tex_coord = SDL_FPoint{v.u, v.v};
        verts.push_back(sv);
    }
    // Clears the tint a quad may have left on the same texture; mesh colour comes from the
    // vertices.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    std::vector<int> indices;
    indices.reserve(item.indices.size());
    // SDL needs indices within the vertex array and a count divisible by three. Those out of range
    // are dropped and the remainder is cut: 8 kept indices become 6.
    for (int i : item.indices)
        if (i >= 0 && static_cast<size_t>(i) < verts.size()) indices.push_back(i);
    indices.resize(indices.size() - indices.size() % 3);
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Returns the cache entry for one segment, rendering it on a miss. The entry's texture is null for
// empty text or when the font or rendering failed, so callers must check it.
SdlRenderer::CachedText* SdlRenderer::TextTexture(const TextSegment& seg, int pixelSize, int outline) {
    // The last three fields are numbers, so a '|' inside the text cannot make two keys equal.
    std::string key = seg.text;
    key += '|' + std::to_string(static_cast<int>(seg.face)) + '|' + std::to_string(pixelSize) + '|' +
           std::to_string(outline);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText t;
        TTF_Font* font = layouter_.Fonts().Get(seg.face, pixelSize, outline);
        if (font && !seg.text.empty()) {
            // Rendered in white, so that colour modulation can give it any colour and one texture
            // serves them all.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                t.w = s->w;
                t.h = s->h;
                SDL_FreeSurface(s);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // Failures are stored too, so they are not retried each frame while the text is in use.
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

// Lays the item out at the target's scale, so glyphs are rendered at their final size and not
// stretched. Segment positions are then target pixels from the item's origin.
void SdlRenderer::DrawText(const DrawItem& item) {
    const TextLayout& layout = layouter_.Layout(item, box_.scale);
    float ox, oy;
    box_.ToTarget(item.dst.x, item.dst.y, ox, oy);
    if (item.vAlign > 0.0f && item.dst.h > 0.0f)
        oy += (item.dst.h * box_.scale - layout.height) * item.vAlign;
    // The font takes a whole number of pixels, and at least 1 keeps the outline visible at small
    // scales.
    const int outline = std::max(1, static_cast<int>(std::lround(item.effectDistance * box_.scale)));
    const float shadow = item.effectDistance * box_.scale;
    float px, py;
    box_.ToTarget(item.pivotX, item.pivotY, px, py);
    // Segments turn about the one pivot of the item, so the centre is worked out again for each
    // dst and the text rotates as a whole.
    auto copy = [&](SDL_Texture* tex, const SDL_FRect& dst) {
        if (item.angle == 0.0f) {
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            return;
        }
        const SDL_FPoint centre{px - dst.x, py - dst.y};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, item.angle, &centre, SDL_FLIP_NONE);
    };
    for (const TextSegment& seg : layout.segments) {
        const float x = ox + seg.x, y = oy + seg.y;
        if (item.effect == TextEffect::Outline) {
            CachedText* t = TextTexture(seg, layout.pixelSize, outline);
            if (t && t->texture) {
                SDL_SetTextureColorMod(t->texture, item.effectColor.r, item.effectColor.g,
                                       item.effectColor.b);
                SDL_SetTextureAlphaMod(t->texture,
                                       static_cast<Uint8>(item.effectColor.a * seg.color.a / 255));
                // Outlined glyphs extend by the outline on each side, so the texture starts that
                // much further up and left to sit around the plain text.
                SDL_FRect dst{x - outline, y - outline, static_cast<float>(t->w), static_cast<float>(t->h)};
                copy(t->texture, dst);
            }
        }
        CachedText* t = TextTexture(seg, layout.pixelSize, 0);
        if (!t || !t->texture) continue;
        // The shadow is the plain texture in the effect colour, drawn first so that the text
        // covers it. The text's own colour must be set again afterwards.
        if (item.effect == TextEffect::Shadow) {
            SDL_SetTextureColorMod(t->texture, item.effectColor.r, item.effectColor.g, item.effectColor.b);
            SDL_SetTextureAlphaMod(t->texture, static_cast<Uint8>(item.effectColor.a * seg.color.a / 255));
            SDL_FRect dst{x + shadow, y + shadow, static_cast<float>(t->w), static_cast<float>(t->h)};
            copy(t->texture, dst);
        }
        SDL_SetTextureColorMod(t->texture, seg.color.r, seg.color.g, seg.color.b);
        SDL_SetTextureAlphaMod(t->texture, seg.color.a);
        SDL_FRect dst{x, y, static_cast<float>(t->w), static_cast<float>(t->h)};
        copy(t->texture, dst);
    }
}

void SdlRenderer::Evict() {
    const long keep = 120;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 100 survives the check at 180 (80 frames) and goes at 240 (140
        // frames).
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the loop steps forward only when nothing was
            // removed.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
