#pragma once
#include <string>

// One motion of a character: its name ("Smile", "sd_Smile") and its motion code (one digit per picture
// layer for a full illustration; the portrait's number for an "sd_" motion).
struct MotionData {
    std::string mId;
    std::string mMotion;
};
