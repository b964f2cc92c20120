#pragma once
#include "game/data/BinaryTable.h"
#include "game/story/ScenePresenter.h"

// The two sides and the line of a talk-table row, read into a scene row: every story talk table names
// these columns alike (only the talk flag's spelling differs, so it is passed in).
template <class Row>
void ReadSceneSides(const Row& r, int myTalk, SceneRow& out) {
    out.myTalk = myTalk;
    out.nameLeft = TableText(r.NameLeft(), "none");
    out.illustLeft = TableText(r.IllustLeft(), "none");
    out.motionLeft = TableText(r.MotionLeft());
    out.alphaLeft = r.LeftAlpha();
    out.colorLeft = TableText(r.LeftColor());
    out.nameRight = TableText(r.NameRight(), "none");
    out.illustRight = TableText(r.IllustRight(), "none");
    out.motionRight = TableText(r.MotionRight());
    out.alphaRight = r.RightAlpha();
    out.colorRight = TableText(r.RightColor());
    out.line = TableText(r.Line());
}
