/*
 * Starts a full lobby run for each test and hands derived fixtures its hub and tables. Both stay
 * null if the start fails, so a derived SetUp must check HasFatalFailure before using them.
 */
#pragma once
// A lobby reached on a fixed local clock (10:00 UTC on 1 June 2024), for the quiz screens' tests.
#include <gtest/gtest.h>

#include <memory>

#include "../core/ProfileFixture.h"
#include "../lobby/LobbyRun.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"

class QuizLobby : public ::testing::Test {
  protected:
    testsupport::ScopedTimeZone zone{"UTC0"};
    testsupport::ManualClock clock;
    // Must follow clock, which it takes, and precede the lobby, so the run starts on the set time.
    testsupport::ScopedLocalClock installed{clock};
    std::unique_ptr<LobbyRun> lobby;
    GameManager* gm = nullptr;
    TableReader* tables = nullptr;

    void SetUp() override {
        clock.SetLocal(2024, 6, 1, 10, 0, 0);
        lobby = std::make_unique<LobbyRun>();
        ASSERT_TRUE(lobby->Start());
        gm = lobby->Hub();
        tables = TableReader::Instance();
    }
    void TearDown() override { lobby.reset(); }
    testsupport::GameRun& Run() { return lobby->run; }
};
