#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/Utf8.h"

namespace platform {
namespace {
bool IsBreakableCjk(char32_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF);
}

// A piece of text that wraps as one: a word, a space, or one CJK character.
struct Piece {
    std::string text;
    SdlFonts::Face face;
    DrawColor color;
    bool space = false;
    bool newline = false;
    bool cjk = false;
    int w = 0;
};

std::string LayoutKey(const DrawItem& item, int pixelSize) {
    std::string key;
    key.reserve(64);
    for (const auto& r : item.runs) {
        key += r.text;
        key += '\x1f';
        key += std::to_string((r.color.r << 24) | (r.color.g << 16) | (r.color.b << 8) | r.color.a);
        key += '\x1e';
    }
    key += item.font + '|' + std::to_string(pixelSize) + '|' + std::to_string(static_cast<int>(item.dst.w)) +
           '|' + std::to_string(static_cast<int>(item.dst.h)) + '|' +
           std::to_string(static_cast<int>(item.align)) + '|' +
           std::to_string(static_cast<int>(item.overflow)) + '|' + std::to_string(item.lineSpacing);
    return key;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        engine::LogError(std::string("cannot start PNG loading: ") + IMG_GetError());
}

SdlRenderer::~SdlRenderer() {
    for (auto& slot : textures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Texture* SdlRenderer::TextureFor(TextureId id, int& w, int& h) {
    if (id < 0) return nullptr;
    if (static_cast<size_t>(id) >= textures_.size()) textures_.resize(static_cast<size_t>(id) + 1);
    TextureSlot& slot = textures_[static_cast<size_t>(id)];
    const int version = TextureIds::Version(id);
    if (slot.tried && slot.version != version) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        slot = TextureSlot{};
    }
    if (!slot.tried) {
        slot.tried = true;
        slot.version = version;
        const std::string& path = TextureIds::Path(id);
        std::shared_ptr<const std::vector<uint8_t>> bytes = TextureIds::Bytes(id);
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
    SDL_Rect r{static_cast<int>(std::floor(px0)), static_cast<int>(std::floor(py0)),
               std::max(0, static_cast<int>(std::ceil(px1 - px0))),
               std::max(0, static_cast<int>(std::ceil(py1 - py0)))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Render(const DrawList& list) {
    Draw(list);
    if (present_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::Draw(const DrawList& list) {
    ++frame_;
    box_ = Letterbox::For(Width(), Height());
    SDL_RenderSetClipRect(renderer_, nullptr);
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
    if (frame_ % 60 == 0) Evict();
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
        SDL_FPoint centre{cx - dst.x, cy - dst.y};
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, item.angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::DrawMesh(const DrawItem& item) {
    if (item.vertices.empty() || item.indices.empty()) return;
    int tw = 0, th = 0;
    SDL_Texture* tex = item.texture == kNoTexture ? nullptr : TextureFor(item.texture, tw, th);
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
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    std::vector<int> indices;
    indices.reserve(item.indices.size());
    for (int i : item.indices)
        if (i >= 0 && static_cast<size_t>(i) < verts.size()) indices.push_back(i);
    indices.resize(indices.size() - indices.size() % 3);
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SdlRenderer::Layout SdlRenderer::BuildLayout(const DrawItem& item, int pixelSize) {
    Layout layout;
    layout.pixelSize = pixelSize;
    const bool bold = item.font == "bold";
    // Split the runs into pieces that wrap as one.
    std::vector<Piece> pieces;
    for (const auto& run : item.runs) {
        size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t ch = Utf8::Next(run.text, pos);
            if (ch == '\r') continue;
            if (ch == '\n') {
                pieces.push_back({"", SdlFonts::Face::Latin, run.color, false, true, false, 0});
                continue;
            }
            const auto face = fonts_.FaceFor(ch, bold);
            const bool space = ch == ' ' || ch == '\t';
            const bool cjk = IsBreakableCjk(ch);
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            const bool join = last && !last->newline && !last->space && !last->cjk && !space && !cjk &&
                              last->face == face && last->color == run.color;
            if (join) {
                Utf8::Append(last->text, ch);
            } else {
                Piece p{"", face, run.color, space, false, cjk, 0};
                Utf8::Append(p.text, space ? U' ' : ch);
                pieces.push_back(std::move(p));
            }
        }
    }
    for (auto& p : pieces) {
        if (p.newline) continue;
        TTF_Font* font = fonts_.Get(p.face, pixelSize);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
        p.w = w;
    }
    TTF_Font* lineFont = fonts_.Get(bold ? SdlFonts::Face::LatinBold : SdlFonts::Face::Latin, pixelSize);
    const int lineHeight = lineFont ? TTF_FontLineSkip(lineFont) : pixelSize;
    const float spacing = item.lineSpacing * box_.scale;
    const float maxWidth =
        item.overflow == TextOverflow::Free || item.dst.w <= 0 ? 1e9f : item.dst.w * box_.scale;

    // Greedy wrap.
    std::vector<std::vector<const Piece*>> lines(1);
    float lineWidth = 0;
    for (const auto& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        if (lineWidth + p.w > maxWidth && !lines.back().empty()) {
            if (p.space) continue;  // a space at the break is dropped
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back().push_back(&p);
        lineWidth += p.w;
    }
    float y = 0;
    for (auto& line : lines) {
        while (!line.empty() && line.back()->space) line.pop_back();
        float width = 0;
        for (const Piece* p : line) width += p->w;
        float x = 0;
        if (item.align == TextAlign::Center) x = -width / 2;
        if (item.align == TextAlign::Right) x = -width;
        if (item.overflow == TextOverflow::Clamp && item.dst.h > 0 &&
            y + lineHeight > item.dst.h * box_.scale + 0.5f && y > 0)
            break;
        // Merge neighbours of the same face and colour into one segment.
        const size_t lineStart = layout.segments.size();
        for (const Piece* p : line) {
            if (!layout.segments.empty()) {
                Segment& s = layout.segments.back();
                if (s.y == y && s.face == p->face && s.color == p->color && s.x + s.w == x) {
                    s.text += p->text;
                    s.w += p->w;
                    x += p->w;
                    continue;
                }
            }
            layout.segments.push_back({p->text, p->face, p->color, x, y, p->w, lineHeight});
            x += p->w;
        }
        // One baseline for the line: faces with a smaller ascent move down.
        int ascent = 0;
        for (size_t i = lineStart; i < layout.segments.size(); ++i)
            if (TTF_Font* f = fonts_.Get(layout.segments[i].face, pixelSize))
                ascent = std::max(ascent, TTF_FontAscent(f));
        for (size_t i = lineStart; i < layout.segments.size(); ++i)
            if (TTF_Font* f = fonts_.Get(layout.segments[i].face, pixelSize))
                layout.segments[i].y += static_cast<float>(ascent - TTF_FontAscent(f));
        layout.width = std::max(layout.width, width);
        y += lineHeight + spacing;
    }
    layout.height = y - spacing;
    // Measured widths of merged segments can differ by kerning; measure them once more.
    for (auto& s : layout.segments) {
        TTF_Font* font = fonts_.Get(s.face, pixelSize);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, s.text.c_str(), &w, &h);
        s.w = w;
        s.h = h;
    }
    return layout;
}

const SdlRenderer::Layout& SdlRenderer::LayoutFor(const DrawItem& item) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize * box_.scale)));
    const std::string key = LayoutKey(item, pixelSize);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        Layout layout = BuildLayout(item, pixelSize);
        if (item.overflow == TextOverflow::Shrink && item.dst.w > 0) {
            // Smaller sizes until the text fits its box (down to half size).
            const float boxW = item.dst.w * box_.scale,
                        boxH = item.dst.h > 0 ? item.dst.h * box_.scale : 1e9f;
            const int minSize = std::max(1, pixelSize / 2);
            for (int size = pixelSize - 1;
                 size >= minSize && (layout.width > boxW + 0.5f || layout.height > boxH + 0.5f); --size) {
                DrawItem oneLine = item;
                oneLine.overflow = TextOverflow::Wrap;
                layout = BuildLayout(oneLine, size);
            }
        }
        it = layouts_.emplace(key, std::move(layout)).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

SdlRenderer::CachedText* SdlRenderer::TextTexture(const Segment& seg, int pixelSize, int outline) {
    std::string key = seg.text;
    key += '|' + std::to_string(static_cast<int>(seg.face)) + '|' + std::to_string(pixelSize) + '|' +
           std::to_string(outline);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText t;
        TTF_Font* font = fonts_.Get(seg.face, pixelSize, outline);
        if (font && !seg.text.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                t.w = s->w;
                t.h = s->h;
                SDL_FreeSurface(s);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const Layout& layout = LayoutFor(item);
    float ox, oy;
    box_.ToTarget(item.dst.x, item.dst.y, ox, oy);
    if (item.vAlign > 0.0f && item.dst.h > 0.0f)
        oy += (item.dst.h * box_.scale - layout.height) * item.vAlign;
    const int outline = std::max(1, static_cast<int>(std::lround(item.effectDistance * box_.scale)));
    const float shadow = item.effectDistance * box_.scale;
    float px, py;
    box_.ToTarget(item.pivotX, item.pivotY, px, py);
    auto copy = [&](SDL_Texture* tex, const SDL_FRect& dst) {
        if (item.angle == 0.0f) {
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            return;
        }
        const SDL_FPoint centre{px - dst.x, py - dst.y};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, item.angle, &centre, SDL_FLIP_NONE);
    };
    for (const Segment& seg : layout.segments) {
        const float x = ox + seg.x, y = oy + seg.y;
        if (item.effect == TextEffect::Outline) {
            CachedText* t = TextTexture(seg, layout.pixelSize, outline);
            if (t && t->texture) {
                SDL_SetTextureColorMod(t->texture, item.effectColor.r, item.effectColor.g,
                                       item.effectColor.b);
                SDL_SetTextureAlphaMod(t->texture,
                                       static_cast<Uint8>(item.effectColor.a * seg.color.a / 255));
                SDL_FRect dst{x - outline, y - outline, static_cast<float>(t->w), static_cast<float>(t->h)};
                copy(t->texture, dst);
            }
        }
        CachedText* t = TextTexture(seg, layout.pixelSize, 0);
        if (!t || !t->texture) continue;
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
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastUsed > keep ? layouts_.erase(it) : std::next(it);
}

}  // namespace platform
