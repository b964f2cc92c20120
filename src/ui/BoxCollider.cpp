/*
 * Gives a UI component its rectangle and keeps the enabled colliders in one list. slot_ is the
 * collider's index there, or SIZE_MAX when it is not listed.
 */
#include "ui/BoxCollider.h"

#include "engine/GameObject.h"
#include "ui/UIJson.h"
#include "ui/UIWidget.h"

namespace engine::ui {

void BoxCollider::LocalRect(float& left, float& bottom, float& right, float& top) const {
    if (autoSize) {
        if (auto* w = GetComponent<UIWidget>()) {
            w->LocalRect(left, bottom, right, top);
            return;
        }
    }
    // Also used when autoSize finds no widget. Center 10 and size 4 span 8 to 12.
    left = center.x - size.x / 2;
    right = center.x + size.x / 2;
    bottom = center.y - size.y / 2;
    top = center.y + size.y / 2;
}

// slot_ is not copied: that list entry belongs to the other collider.
BoxCollider::BoxCollider(const BoxCollider& other)
    : Component(other),
      autoSize(other.autoSize),
      center(other.center),
      size(other.size),
      depth(other.depth) {}

BoxCollider::~BoxCollider() {
    Leave();
}

void BoxCollider::OnEnable() {
    if (slot_ != SIZE_MAX) return;
    slot_ = enabled_.size();
    enabled_.push_back(this);
}

void BoxCollider::OnDisable() {
    Leave();
}

void BoxCollider::Leave() {
    if (slot_ == SIZE_MAX) return;
    // The last entry fills the gap, so order is not kept. slot_ is cleared last, because this
    // collider may itself be that entry.
    enabled_[slot_] = enabled_.back();
    enabled_[slot_]->slot_ = slot_;
    enabled_.pop_back();
    slot_ = SIZE_MAX;
}

void BoxCollider::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    if (j.Has("size")) autoSize = false;
    j.Read("center", center);
    j.Read("size", size);
    j.Read("depth", depth);
}

}  // namespace engine::ui
