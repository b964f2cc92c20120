#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/DrawList.h"
#include "ui/Color.h"

namespace engine::ui {

// Label colour markup: "[ff0000]red[-] plain" colours text until "[-]" returns to the colour before;
// "[rrggbbaa]" also sets alpha. Tags nest. Anything in brackets that is not a tag stays as text.
class ColorMarkup {
  public:
    // Runs with their colours (already times the label colour and alpha).
    static std::vector<platform::TextRun> Parse(std::string_view text, const Color& base, float alpha,
                                                bool markup);
    // The text without tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine::ui
