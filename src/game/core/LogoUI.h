#pragma once
#include "game/core/UIContainer.h"

// The screen of the scene "Logo": the base container's hooks and nothing of its own.
class LogoUI : public UIContainer {};
