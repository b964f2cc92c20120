/*
 * Keeps two counters: a hold count that a surplus release cannot push below zero, and a chain
 * count that stands still while mbShowStageClear is set.
 */
#include <string>

#include "engine/Log.h"
#include "game/rules/RulesState.h"

void RulesState::RaiseSpecialPang() {
    ++iSpecialPang;
}

void RulesState::ReleaseSpecialPang(const char* who) {
    if (iSpecialPang <= 0) {
        engine::LogError(std::string("iSpecialPang: ") + who +
                         " released a hold that is not held; kept at 0");
        iSpecialPang = 0;
        return;
    }
    --iSpecialPang;
}

bool RulesState::CountChainGim() {
    if (mbShowStageClear) return false;
    ++chainGimCount;
    return true;
}
