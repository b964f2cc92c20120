#pragma once
#include <functional>
#include <string>

#include "engine/Vector2.h"
#include "platform/draw/DrawList.h"
#include "ui/UIWidget.h"

namespace engine::ui {

// Text: face ("" regular, "bold"), size in UI units, colour, alignment (by default from the pivot),
// the widget's width for wrapping, overflow, shadow or outline, and colour markup "[ff0000]..[-]"
// unless supportEncoding is off. A template may give a text id, looked up through the text lookup the
// game installs.
class UILabel : public UIWidget {
  public:
    enum class Alignment { Automatic, Left, Center, Right };
    using TextLookup = std::function<std::string(const std::string& id)>;

    std::string font;
    float fontSize = 32.0f;
    Alignment alignment = Alignment::Automatic;
    platform::TextOverflow overflow = platform::TextOverflow::Wrap;
    platform::TextEffect effect = platform::TextEffect::None;
    Color effectColor = Color::Black();
    float effectDistance = 2.0f;
    bool supportEncoding = true;
    float spacingY = 0.0f;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& TextId() const { return textId_; }
    // Looks the id up again (after a language change); false when there is no id or no lookup.
    bool Relocalize();
    // The text without markup.
    std::string PlainText() const;
    // The laid-out text's size in local UI units (wrapped to the label's width as its overflow says),
    // measured by the installed text layouter; (0, 0) without one or without text.
    Vector2 PrintedSize() const;

    static void SetTextLookup(TextLookup lookup);

    void Fill(UIDrawContext& ctx, float alpha) override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    std::string text_;
    std::string textId_;
};

}  // namespace engine::ui
