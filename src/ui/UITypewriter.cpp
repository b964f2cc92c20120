/*
 * Writes a growing prefix of a stored text to the label on the same object. Restart captures the
 * text and counts its visible characters, Update turns elapsed time into a character count, and
 * Show rebuilds the label from it. Comparing the label with written_ is how text set by other code
 * is noticed.
 */
#include "ui/UITypewriter.h"

#include "engine/Time.h"
#include "platform/draw/Utf8.h"
#include "ui/ColorMarkup.h"
#include "ui/UIJson.h"
#include "ui/UILabel.h"

namespace engine::ui {

void UITypewriter::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("charsPerSecond", charsPerSecond);
    j.Read("ignoreTimeScale", ignoreTimeScale);
}

void UITypewriter::OnEnable() {
    Restart();
}

void UITypewriter::Restart() {
    auto* label = GetComponent<UILabel>();
    if (!label) return;
    // A label still holding this typewriter's own partial text, as when re-enabled midway, must
    // not replace the full text.
    if (label->Text() != written_ || full_.empty()) full_ = label->Text();
    total_ = platform::Utf8::Count(label->supportEncoding ? ColorMarkup::Strip(full_) : full_);
    time_ = 0.0f;
    active_ = true;
    // An empty text has a total of 0, so this call already finishes it and runs onFinished.
    Show(0);
}

void UITypewriter::Finish() {
    if (!active_) return;
    Show(total_);
}

void UITypewriter::Update() {
    if (auto* label = GetComponent<UILabel>(); label && label->Text() != written_) Restart();
    if (!active_) return;
    time_ += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Rounds down: 0.27 s at 20 per second shows 5 characters.
    const auto visible = static_cast<size_t>(time_ * charsPerSecond);
    Show(visible < total_ ? visible : total_);
}

void UITypewriter::Show(size_t visible) {
    auto* label = GetComponent<UILabel>();
    if (!label) return;
    shown_ = visible;
    // Walk the text keeping every tag and the first `visible` characters.
    std::string out;
    size_t count = 0;
    const bool markup = label->supportEncoding;
    for (size_t pos = 0; pos < full_.size();) {
        if (markup && full_[pos] == '[') {
            const size_t close = full_.find(']', pos);
            if (close != std::string::npos) {
                const std::string tag = full_.substr(pos, close - pos + 1);
                // A bracketed piece is a tag only if stripping leaves nothing; otherwise its '['
                // counts as an ordinary character.
                if (ColorMarkup::Strip(tag).empty()) {
                    out += tag;
                    pos = close + 1;
                    continue;
                }
            }
        }
        const size_t start = pos;
        platform::Utf8::Next(full_, pos);
        // Goes on instead of stopping, so tags after the cut are still copied.
        if (count >= visible) continue;
        out.append(full_, start, pos - start);
        ++count;
    }
    written_ = out;
    label->SetText(out);
    if (visible >= total_ && active_) {
        // Cleared before the callback, which may call Restart; the copy lets it replace onFinished
        // too.
        active_ = false;
        if (auto cb = onFinished) cb();
    }
}

}  // namespace engine::ui
