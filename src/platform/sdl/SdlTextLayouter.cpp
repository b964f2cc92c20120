/*
 * Turns styled text runs into positioned segments and caches the result between frames. Layout
 * looks a text up by a key of its content and box, and on a miss has Build split, measure, wrap
 * and align it, repeating at smaller sizes for Shrink. Each lookup stamps the entry with the
 * current frame number, which EndFrame advances and uses to drop entries that have gone unused.
 */
#include "platform/sdl/SdlTextLayouter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw/Utf8.h"

namespace platform {
namespace {
// Characters in these ranges become pieces of their own in Build, so a line can break before or
// after each of them without a space.
bool IsBreakableCjk(char32_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF);
}

// A piece of text that wraps as one: a word, a space, or one CJK character.
struct Piece {
    std::string text;
    FontFace face;
    DrawColor color;
    bool space = false;
    bool newline = false;
    bool cjk = false;
    int w = 0;
};

// The control characters mark where text and colour end, so runs "ab" + "c" and "a" + "bc" give
// different keys. Box sizes enter as whole numbers: widths 300.2 and 300.9 both count as 300.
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

TextLayout SdlTextLayouter::Build(const DrawItem& item, int pixelSize, float scale) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    const bool bold = item.font == "bold";
    // Split the runs into pieces that wrap as one.
    std::vector<Piece> pieces;
    for (const auto& run : item.runs) {
        size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t ch = Utf8::Next(run.text, pos);
            // Dropping the carriage return makes "\r\n" count as a single line break.
            if (ch == '\r') continue;
            if (ch == '\n') {
                pieces.push_back({"", SdlFonts::Face::Latin, run.color, false, true, false, 0});
                continue;
            }
            const auto face = fonts_.FaceFor(ch, bold);
            const bool space = ch == ' ' || ch == '\t';
            const bool cjk = IsBreakableCjk(ch);
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            // Only ordinary characters of equal face and colour grow the last piece. A change of
            // either inside a word starts a new piece, because one piece is measured with one
            // font, and the line may then wrap at that point.
            const bool join = last && !last->newline && !last->space && !last->cjk && !space && !cjk &&
                              last->face == face && last->color == run.color;
            if (join) {
                Utf8::Append(last->text, ch);
            } else {
                Piece p{"", face, run.color, space, false, cjk, 0};
                // A tab is stored as one plain space and measured as such.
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
    const float spacing = item.lineSpacing * scale;
    // Free text and boxes without a width get a limit no line reaches, so only newlines break
    // them. Otherwise the box is scaled to pixels: width 300 at scale 1.5 allows 450.
    const float maxWidth = item.overflow == TextOverflow::Free || item.dst.w <= 0 ? 1e9f : item.dst.w * scale;

    // Greedy wrap.
    std::vector<std::vector<const Piece*>> lines(1);
    // The lines hold pointers into pieces, so that vector must not grow or move from here on.
    float lineWidth = 0;
    for (const auto& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        // With a limit of 100, a word of 60 and a space of 10 leave no room for a word of 50
        // (120), which opens a new line. A piece wider than the limit still goes on an empty line
        // and sticks out, as pieces are not split.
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
            y + lineHeight > item.dst.h * scale + 0.5f && y > 0)
            break;
        // Merge neighbours of the same face and colour into one segment.
        const size_t lineStart = layout.segments.size();
        for (const Piece* p : line) {
            if (!layout.segments.empty()) {
                TextSegment& s = layout.segments.back();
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
        // This must follow the merging, which compares s.y with the unshifted y of the line. With
        // ascents 28 and 22, the second face moves down by 6.
        for (size_t i = lineStart; i < layout.segments.size(); ++i)
            if (TTF_Font* f = fonts_.Get(layout.segments[i].face, pixelSize))
                ascent = std::max(ascent, TTF_FontAscent(f));
        for (size_t i = lineStart; i < layout.segments.size(); ++i)
            if (TTF_Font* f = fonts_.Get(layout.segments[i].face, pixelSize))
                layout.segments[i].y += static_cast<float>(ascent - TTF_FontAscent(f));
        layout.width = std::max(layout.width, width);
        y += lineHeight + spacing;
    }
    // Each line added spacing after itself, so the last one is taken off. Empty text still has one
    // empty line and is one line high.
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

// The returned reference points into the cache: adding other layouts leaves it valid, but EndFrame
// may erase the entry, so don't keep it across frames.
const TextLayout& SdlTextLayouter::Layout(const DrawItem& item, float scale) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize * scale)));
    // The key holds the size asked for, even if Shrink settles on a smaller one; layout.pixelSize
    // tells the size really used.
    const std::string key = LayoutKey(item, pixelSize);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        TextLayout layout = Build(item, pixelSize, scale);
        if (item.overflow == TextOverflow::Shrink && item.dst.w > 0) {
            // Smaller sizes until the text fits its box (down to half size).
            const float boxW = item.dst.w * scale, boxH = item.dst.h > 0 ? item.dst.h * scale : 1e9f;
            // From 40 the loop tries 39 down to 20 and keeps the last build even if that is still
            // too large.
            const int minSize = std::max(1, pixelSize / 2);
            for (int size = pixelSize - 1;
                 size >= minSize && (layout.width > boxW + 0.5f || layout.height > boxH + 0.5f); --size) {
                DrawItem oneLine = item;
                oneLine.overflow = TextOverflow::Wrap;
                layout = Build(oneLine, size, scale);
            }
        }
        it = layouts_.emplace(key, std::move(layout)).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

// Sweeps only every 60th frame. An entry last used in frame 10 survives frame 120 (age 110) and
// goes in frame 180 (age 170).
void SdlTextLayouter::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    const long keep = 120;
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastUsed > keep ? layouts_.erase(it) : std::next(it);
}

}  // namespace platform
