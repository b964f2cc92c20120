#include "game/story/DialogManager.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/DialogTalkTable.h"

std::map<Situation, std::string> DialogManager::Ch_Tavrin;
std::map<Situation, std::string> DialogManager::Ch_Nerel;

DialogManager* DialogManager::Instance() {
    return engine::FindOrCreateInstance<DialogManager>(kObjectName);
}

void DialogManager::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void DialogManager::StartDialog() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    StartDialog(gm->mDialogTalkTable_Kor.get(), gm->mDialogTalkTable_Jpn.get(),
                gm->mDialogTalkTable_Eng.get());
}

void DialogManager::StartDialog(const DialogTalkTable* kor, const DialogTalkTable* jpn,
                                const DialogTalkTable* eng) {
    Ch_Tavrin.clear();
    Ch_Nerel.clear();
    const struct {
        const DialogTalkTable* table;
        const char* language;
    } walks[] = {{kor, "Korean"}, {jpn, "Japanese"}, {eng, "English"}};
    for (const auto& walk : walks) {
        const bool korean = &walk == &walks[0];
        if (!walk.table) {
            engine::LogWarning(std::string("talk lines: no ") + walk.language + " table");
            continue;
        }
        // In id order, so the log reads the same every run.
        std::vector<std::string_view> ids;
        ids.reserve(walk.table->GetDic().size());
        for (const auto& [id, row] : walk.table->GetDic()) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        for (std::string_view id : ids) {
            const bool tavrin = id.starts_with("m_");
            if (!tavrin && !id.starts_with("w_")) continue;
            const std::optional<Situation> s = ParseSituation(id.substr(2));
            if (!s) {
                engine::LogError("talk lines: the " + std::string(walk.language) + " id \"" +
                                 std::string(id) + "\" names no situation (\"" + std::string(id.substr(2)) +
                                 "\"); left out");
                continue;
            }
            auto& set = tavrin ? Ch_Tavrin : Ch_Nerel;
            if (korean)
                set.emplace(*s, std::string(id));
            else if (!set.count(*s))
                engine::LogWarning("talk lines: the " + std::string(walk.language) + " line \"" +
                                   std::string(id) + "\" has no Korean line and never shows");
        }
    }
}
