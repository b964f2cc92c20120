#pragma once
#include <vector>

#include "engine/Component.h"

class ScrollObject;

// The chapter list: one row per chapter in order (Ch_ListObj), 285 high, on a clipping panel; it
// scrolls to the chapter holding the stage the lists centre on.
class ChapterScrollView : public engine::Component {
  public:
    std::vector<ScrollObject*> Ch_ListObj;
    float pos_Y = 285.0f;

    void SettingChapterList();

    // The list's scroll for that stage with `totalChapters` chapters: at most the place that still
    // fills the four rows in view.
    static float ScrollY(int recentStage, int totalChapters, float rowHeight = 285.0f);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
