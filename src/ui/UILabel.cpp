/*
 * Draws a string, with optional colour markup, as a single text item in the draw list. Configure
 * reads the style and the text, and a text id then replaces that text if a lookup is installed.
 * Fill turns the widget's local rectangle into a screen anchor and scaled sizes, while PrintedSize
 * builds a similar item without scale to measure it. The lookup is shared by all labels, and
 * installing one doesn't refresh existing labels until Relocalize is called.
 */
#include "ui/UILabel.h"

#include "platform/draw/TextLayout.h"
#include "ui/ColorMarkup.h"
#include "ui/UIDrawContext.h"
#include "ui/UIJson.h"

namespace engine::ui {
namespace {
// A local static is built on first use, so the lookup can be installed at any point of static
// initialization.
UILabel::TextLookup& Lookup() {
    static UILabel::TextLookup lookup;
    return lookup;
}
// ReadEnum casts the index of the matching name to the enum, so the order here must follow the
// enum's declaration. The same holds for the two tables below.
constexpr const char* kAlign[] = {"Automatic", "Left", "Center", "Right"};
constexpr const char* kOverflow[] = {"Wrap", "Shrink", "Clamp", "Free"};
constexpr const char* kEffect[] = {"None", "Shadow", "Outline"};
}  // namespace

void UILabel::SetTextLookup(TextLookup lookup) {
    Lookup() = std::move(lookup);
}

bool UILabel::Relocalize() {
    if (textId_.empty() || !Lookup()) return false;
    text_ = Lookup()(textId_);
    return true;
}

std::string UILabel::PlainText() const {
    return supportEncoding ? ColorMarkup::Strip(text_) : text_;
}

void UILabel::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ConfigureWidget(def, ctx);
    UIJson j(def, ctx);
    j.Read("text", text_);
    j.Read("textId", textId_);
    j.Read("font", font);
    j.Read("fontSize", fontSize);
    j.ReadEnum("alignment", alignment, kAlign);
    j.ReadEnum("overflow", overflow, kOverflow);
    j.ReadEnum("effect", effect, kEffect);
    j.Read("effectColor", effectColor);
    j.Read("effectDistance", effectDistance);
    j.Read("supportEncoding", supportEncoding);
    j.Read("spacingY", spacingY);
    // Done after both fields are read, so the id wins over a literal text. Without a lookup the
    // literal text stays.
    if (!textId_.empty()) Relocalize();
}

void UILabel::Fill(UIDrawContext& ctx, float alpha) {
    if (text_.empty() || alpha <= 0.0f) return;
    float l, b, r, t;
    LocalRect(l, b, r, t);
    platform::DrawItem item = ctx.Base();
    item.kind = platform::DrawItem::Kind::Text;
    Color base = color;
    // Opacity reaches the runs through the alpha argument, so the base colour goes in opaque.
    base.a = 1.0f;
    item.runs = ColorMarkup::Parse(text_, base, alpha, supportEncoding);
    Alignment a = alignment;
    // The pivot's number holds column and row: 5 gives column 2, so Automatic aligns right, and
    // row 1, so vAlign is 0.5.
    const int column = static_cast<int>(pivot) % 3;
    if (a == Alignment::Automatic)
        a = column == 0 ? Alignment::Left : (column == 1 ? Alignment::Center : Alignment::Right);
    const float anchorX = a == Alignment::Left ? l : (a == Alignment::Center ? (l + r) / 2 : r);
    // Laid out unrotated about the object's origin; the renderer turns it about that point.
    const Vector2 topAnchor{ctx.x + anchorX * ctx.sx, ctx.y - t * ctx.sy};
    item.angle = -ctx.rotation;
    item.pivotX = ctx.x;
    item.pivotY = ctx.y;
    // A mirrored object has a negative scale; sizes need its magnitude.
    const float sx = std::abs(ctx.sx), sy = std::abs(ctx.sy);
    // dst.x is the alignment anchor, not necessarily the left edge: a centred label from -100 to
    // 100 puts it at local 0.
    item.dst = {topAnchor.x, topAnchor.y, width * sx, height * sy};
    item.align = a == Alignment::Left
                     ? platform::TextAlign::Left
                     : (a == Alignment::Center ? platform::TextAlign::Center : platform::TextAlign::Right);
    item.vAlign = static_cast<float>(static_cast<int>(pivot) / 3) * 0.5f;
    item.font = font;
    item.fontSize = fontSize * sy;
    item.overflow = overflow;
    item.effect = effect;
    item.effectColor = effectColor.ToDraw(alpha);
    item.effectDistance = effectDistance * sy;
    item.lineSpacing = spacingY * sy;
    // White, since the runs carry the text colours; the alpha is clamped before the cast to a
    // byte, so 0.5 becomes 127.
    item.color =
        platform::DrawColor{255, 255, 255, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255)};
    if (ctx.list) ctx.list->Add(std::move(item));
}

Vector2 UILabel::PrintedSize() const {
    platform::TextLayouter* layouter = platform::TextLayouter::Current();
    if (!layouter || text_.empty()) return {};
    platform::DrawItem item;
    item.kind = platform::DrawItem::Kind::Text;
    Color base = color;
    base.a = 1.0f;
    item.runs = ColorMarkup::Parse(text_, base, 1.0f, supportEncoding);
    // No draw scale is applied to the box, font size or spacing, which keeps the result in local
    // units.
    item.dst = {0, 0, width, height};
    item.font = font;
    item.fontSize = fontSize;
    item.overflow = overflow;
    item.lineSpacing = spacingY;
    const platform::TextLayouter::Size size = layouter->Measure(item);
    return {size.width, size.height};
}

}  // namespace engine::ui
