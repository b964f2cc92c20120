#pragma once
#include <string>
#include <string_view>
#include <vector>

class GameManager;

namespace app {

// The openers --popup can call, each with default arguments (a stage's opener gets the lobby's next
// stage, an action none). A popup opener not in this table is not reachable from the flag yet.
struct DevPopupOpen {
    const char* opener;
    void (*open)(GameManager& gm);
};
const std::vector<DevPopupOpen>& DevPopupOpeners();
const DevPopupOpen* FindDevPopupOpen(std::string_view opener);

}  // namespace app
