/*
 * Stores a copy of each rendered list and answers lookups by walking it from the front, so the
 * first match wins.
 */
#include "platform/draw/HeadlessRenderer.h"

namespace platform {

void HeadlessRenderer::Render(const DrawList& list) {
    last_ = list.Items();
    ++frames_;
}

const DrawItem* HeadlessRenderer::FindTag(const std::string& tag) const {
    // LastFrame runs the source first when one is set; the returned pointer holds until last_ is
    // next replaced.
    for (const auto& item : LastFrame())
        if (item.tag == tag) return &item;
    return nullptr;
}

const DrawItem* HeadlessRenderer::FindText(const std::string& text) const {
    for (const auto& item : LastFrame())
        if (item.kind == DrawItem::Kind::Text && PlainText(item) == text) return &item;
    return nullptr;
}

const DrawItem* HeadlessRenderer::FindObject(const std::string& name) const {
    for (const auto& item : LastFrame())
        if (item.object == name) return &item;
    return nullptr;
}

}  // namespace platform
