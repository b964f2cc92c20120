/*
 * Checks how a table reader finds its host and language: one reader is created by name and driven
 * through engine frames with a default host set, the other is a bare local with no host at all.
 */
#include <gtest/gtest.h>

#include "TableReaderFixture.h"
#include "data/DataComponents.h"
#include "data/TableReader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// A registry placed in a scene starts with the frame loop, survives scene loads and registers itself.
TEST(TableReaderComponent, FirstFrameRegistersAndLoadsFromTheDefaultHost) {
    testsupport::ScopedDataDir data;
    RegisterDataComponents();
    TestHost host;
    host.language = LanguageType::Korean;
    TableReader::SetDefaultHost(&host);
    {
        // The inner scope ends the engine, and any reader left in it, while the host is still
        // alive.
        engine::Engine engine;
        auto* object = engine::GameObject::Create("TableReader");
        auto component = engine::ComponentRegistry::Create("TableReader");
        ASSERT_NE(component, nullptr);
        auto* reader = static_cast<TableReader*>(object->AddComponent(std::move(component)));
        EXPECT_EQ(TableReader::instance, nullptr);  // not before its first frame
        engine.RunFrame();
        EXPECT_EQ(TableReader::instance, reader);
        // Korean text shows the language came from the default host, since the reader was given
        // none directly.
        EXPECT_EQ(reader->GetQuiz(1)->Question()->str(), "언덕 위에서 꺼진 것은?");
        EXPECT_EQ(reader->cheatQuizList.size(), 60u);
        EXPECT_EQ(object->GetScene(), &engine.PersistentScene());
        // Destroy is deferred, so instance clears only once the next frame has run.
        engine::GameObject::Destroy(object);
        engine.RunFrame();
        EXPECT_EQ(TableReader::instance, nullptr);
    }
    TableReader::SetDefaultHost(nullptr);
}

TEST(TableReaderComponent, WithoutAnyHostReadsTheJapaneseTables) {
    testsupport::ScopedDataDir data;
    engine::LogCapture log;
    TableReader reader;
    EXPECT_EQ(reader.LanguageSuffix(), "Jpn");
    // No engine runs frames here, so the table has to be read by an explicit call.
    reader.ReadQuizTable(true);
    EXPECT_FALSE(reader.GetQuizAll().empty());
}

}  // namespace
