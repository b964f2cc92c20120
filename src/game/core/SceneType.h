#pragma once

// The scene the app is in (GameManager::mSceneType).
enum class SceneType { FakeTitle = 0, Title = 1, Lobby = 2, Game = 3 };
