/*
 * Splits label text into coloured runs, or removes its tags. Both walks ask TagAt at each
 * position: zero means copy one character, anything else is the length to skip. Parse keeps a
 * stack of tag colours with white at the bottom, so untagged text takes the label's own colour.
 */
#include "ui/ColorMarkup.h"

namespace engine::ui {
namespace {
// Length of a tag at text[pos] ("[-]" or "[rrggbb]" / "[rrggbbaa]"), 0 when none; sets colour.
size_t TagAt(std::string_view text, size_t pos, bool& pop, Color& color) {
    if (text[pos] != '[') return 0;
    if (text.substr(pos, 3) == "[-]") {
        pop = true;
        return 3;
    }
    // Lengths include the brackets: six digits make 8, eight make 10.
    for (size_t len : {8u, 10u}) {
        if (pos + len <= text.size() && text[pos + len - 1] == ']') {
            if (auto c = Color::FromHex(text.substr(pos + 1, len - 2))) {
                pop = false;
                color = *c;
                return len;
            }
        }
    }
    return 0;
}
}  // namespace

std::vector<platform::TextRun> ColorMarkup::Parse(std::string_view text, const Color& base, float alpha,
                                                  bool markup) {
    std::vector<platform::TextRun> runs;
    std::vector<Color> stack{Color::White()};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({std::move(current), (stack.back() * base).ToDraw(alpha)});
        // A moved-from string has unspecified contents, so it is emptied before reuse.
        current.clear();
    };
    for (size_t pos = 0; pos < text.size();) {
        bool pop = false;
        Color c;
        const size_t len = markup ? TagAt(text, pos, pop, c) : 0;
        if (len == 0) {
            current += text[pos++];
            continue;
        }
        // Must run before the stack changes, as the gathered text belongs to the colour still on
        // top.
        flush();
        if (pop) {
            // A surplus "[-]" vanishes from the text but leaves the white entry, so stack.back()
            // stays valid.
            if (stack.size() > 1) stack.pop_back();
        } else {
            stack.push_back(c);
        }
        pos += len;
    }
    flush();
    return runs;
}

std::string ColorMarkup::Strip(std::string_view text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        bool pop = false;
        Color c;
        const size_t len = TagAt(text, pos, pop, c);
        if (len == 0)
            out += text[pos++];
        else
            pos += len;
    }
    return out;
}

}  // namespace engine::ui
