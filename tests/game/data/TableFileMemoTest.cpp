// Table files and their deciphered lines are kept process-wide between loads (the in-process
// playtest loads every table once per run): a changed file is read again, and a faulty one still logs
// on every load.
#include <gtest/gtest.h>

#include <map>

#include "TextTableFixture.h"
#include "engine/Log.h"
#include "game/data/TextAsset.h"
#include "game/data/TextParse.h"
#include "platform/Crypto.h"
#include "support/ScopedAssets.h"

namespace {

using texttest::kKey;

std::string Enciphered(const std::string& plain, const std::string& key = kKey) {
    engine::Bytes out;
    EXPECT_TRUE(platform::Crypto::DesCbcEncrypt(key, key, engine::Bytes(plain.begin(), plain.end()), out));
    return std::string(out.begin(), out.end());
}

std::string Text(const TextAsset& asset) {
    return asset.mBytes ? std::string(asset.mBytes->begin(), asset.mBytes->end()) : std::string("<none>");
}

class PairTable : public TextParse {
  public:
    using TextParse::TextParse;
    std::map<std::string, std::string> mRows;

  protected:
    bool SetData() override {
        mRows.clear();
        for (TextFields& line : mStringArrayList) {
            if (!RequireFields(line, 2)) return false;
            std::string id = ReadText(line);
            mRows[id] = ReadText(line);
        }
        return true;
    }
};

TEST(TextAsset, AFileRewrittenInPlaceIsReadAgain) {
    testsupport::ScopedAssets assets;
    assets.Put("Table/T.tbl", "aaaa");
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "aaaa");
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "aaaa");
    assets.Put("Table/T.tbl", "bbbb");  // same size, same file, within the file clock's tick
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "bbbb");
    assets.Put("Table/T.tbl", "cc");
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "cc");
    std::filesystem::remove(assets.Path() / "Table/T.tbl");
    for (int load = 0; load < 2; ++load) {
        engine::LogCapture log;
        EXPECT_EQ(TextAsset::Load("Table/T").mBytes, nullptr) << load;
        EXPECT_TRUE(log.Contains("Resource not found: Table/T")) << load;
    }
    assets.Put("Table/T.json", "dd");  // another file under the path
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "dd");
}

// Within one load (a folder scope, as the level tables load) each file is still looked at every time:
// rewritten, removed or replaced by a file of another kind, it is read as it now is.
TEST(TextAsset, WithinOneLoadEveryFileIsStillLookedAt) {
    testsupport::ScopedAssets assets;
    assets.Put("Table/T.tbl", "aaaa");
    assets.Put("Table/U.tbl", "uuuu");
    const TextAsset::FolderScope oneLoad;
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "aaaa");
    EXPECT_EQ(Text(TextAsset::Load("Table/U")), "uuuu");
    assets.Put("Table/T.tbl", "bbbb");
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "bbbb");
    {
        const TextAsset::FolderScope inner;  // part of the same load
        assets.Put("Table/U.tbl", "vv");
        EXPECT_EQ(Text(TextAsset::Load("Table/U")), "vv");
    }
    std::filesystem::remove(assets.Path() / "Table/T.tbl");
    {
        engine::LogCapture log;
        EXPECT_EQ(TextAsset::Load("Table/T").mBytes, nullptr);
        EXPECT_TRUE(log.Contains("Resource not found: Table/T"));
    }
    assets.Put("Table/T.json", "dd");
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "dd");
    EXPECT_EQ(Text(TextAsset::Load("Table/U")), "vv");
}

TEST(TextAsset, AnotherAssetsFolderIsReadOnItsOwn) {
    std::string first;
    {
        testsupport::ScopedAssets assets;
        assets.Put("Table/T.tbl", "one");
        first = Text(TextAsset::Load("Table/T"));
    }
    testsupport::ScopedAssets assets;
    assets.Put("Table/T.tbl", "two");
    EXPECT_EQ(first, "one");
    EXPECT_EQ(Text(TextAsset::Load("Table/T")), "two");
}

TEST(TextParse, ATableLoadedAgainGetsWholeLinesAndFaultsLogEveryLoad) {
    testsupport::ScopedAssets assets;
    assets.Put("Table/P.tbl", Enciphered("a\tx\nb\ty|z\n"));
    for (int load = 0; load < 3; ++load) {
        PairTable table(kKey);
        ASSERT_TRUE(table.LoadFile(TextAsset::Load("Table/P"))) << load;
        EXPECT_EQ(table.mRows, (std::map<std::string, std::string>{{"a", "x"}, {"b", "y\nz"}})) << load;
    }
    assets.Put("Table/P.tbl", Enciphered("a\tq\nb\tr\n"));  // the same size
    {
        PairTable table(kKey);
        ASSERT_TRUE(table.LoadFile(TextAsset::Load("Table/P")));
        EXPECT_EQ(table.mRows.at("a"), "q");
    }
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    const Case faults[] = {
        {"another key", Enciphered("a\tx\n", "OtherKey"),
         "Table/P: not a text table under the key (bad PKCS #7 padding)"},
        {"a short line", Enciphered("a\tx\nb\n"), "Table/P line 2: 1 field, the table has 2 columns"},
    };
    for (const Case& c : faults) {
        assets.Put("Table/P.tbl", c.bytes);
        for (int load = 0; load < 2; ++load) {
            engine::LogCapture log;
            PairTable table(kKey);
            EXPECT_FALSE(table.LoadFile(TextAsset::Load("Table/P"))) << c.what << load;
            EXPECT_EQ(table.LoadError(), c.error) << c.what << load;
            EXPECT_TRUE(log.Contains("Text table not loaded: " + c.error)) << c.what << load;
        }
    }
    // The same bytes under another key are deciphered under that key.
    assets.Put("Table/P.tbl", Enciphered("a\tx\n"));
    PairTable good(kKey);
    ASSERT_TRUE(good.LoadFile(TextAsset::Load("Table/P")));
    PairTable other("OtherKey");
    EXPECT_FALSE(other.LoadFile(TextAsset::Load("Table/P")));
}

}  // namespace
