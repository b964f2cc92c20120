#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

// One track button of the music room: its lock with the lock's text, and the play marks (off, on, the
// chosen track's mark).
class MusicObject : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> play_on;
    engine::Ref<engine::GameObject> play_off;
    engine::Ref<engine::GameObject> Play_Bgm;

    // Locked or open; a locked track's label reads "Chapter <num> <sLock>" when num is not 0, else sLock.
    void MusicLock(const std::string& sLock, int num, bool Locktrue);
    // The playing mark on (true) or off, unless the chosen mark shows.
    void SetOn_Off(bool OnTrue);
    void SetOn_BgmChange(bool OnTrue);
    bool isLock_Music() const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
