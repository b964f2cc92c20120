#pragma once

// The purpose of a games-service sign-in attempt (GameManager::TryGoogleLogIn).
enum class eLogInType { Null = 0, Title = 1, Achieve = 2, LeaderBoard = 3, Save = 4, Load = 5, Option = 6 };
