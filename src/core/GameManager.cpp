/*
 * Tracks the current manager in one static pointer, which the constructor sets. The table headers
 * give the unique_ptr members complete types to destroy.
 */
#include "core/GameManager.h"

#include "data/DialogTalkTable.h"
#include "data/DictionaryTable.h"
#include "data/EpisodeDescTable.h"
#include "data/EpisodeTitleTable.h"
#include "data/MapTable.h"
#include "data/MessageTable.h"
#include "data/MissionDescTable.h"
#include "data/MissionTitleTable.h"
#include "data/StageTable.h"

GameManager* GameManager::sInstance = nullptr;

namespace {
// The manager Instance() made itself.
std::unique_ptr<GameManager> gCreated;
}  // namespace

GameManager::GameManager() {
    sInstance = this;
}

GameManager::~GameManager() {
    // A manager already replaced by a newer one must leave that registration alone.
    if (sInstance == this) sInstance = nullptr;
}

GameManager* GameManager::Instance() {
    // The constructor sets sInstance itself.
    if (!sInstance) gCreated = std::make_unique<GameManager>();
    return sInstance;
}
