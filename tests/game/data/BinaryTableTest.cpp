/*
 * Checks how BinaryTable turns a FlatBuffers byte buffer into typed rows and when it refuses one.
 * The tests build buffers in memory with the generated builders, flatten them to byte vectors and
 * hand those to FromBytes together with a path used for logging. Rows are then fetched by position
 * and read through the generated accessors, where text that was not written comes back as a null
 * pointer. Refusals show as a null table plus a log line holding the path, so a LogCapture has to
 * exist before the load runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "game/data/BinaryTable.h"
#include "game/data/schemas/GameTableBGM_generated.h"
#include "game/data/schemas/GameTableQuizDialog_generated.h"
#include "game/data/schemas/GameTableSound_generated.h"

namespace {

using Sound = BinaryTable<GameTableSound::TableAll>;
using QuizDialog = BinaryTable<GameTableQuizDialog::TableAll>;

// The builder owns its memory and releases it when it goes out of scope, so the finished bytes are
// copied out. Finish must have been called first, because the buffer pointer is not valid before
// that.
std::vector<uint8_t> Bytes(flatbuffers::FlatBufferBuilder& fbb) {
    return std::vector<uint8_t>(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

// Two sound rows: one full, one with only its id.
std::vector<uint8_t> SoundRows(const char* identifier = nullptr) {
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableSound::TableDialog>> rows;
    // The last argument is an empty string and not a null pointer, so a text of length zero is
    // really stored for this row.
    rows.push_back(GameTableSound::CreateTableDialogDirect(fbb, 7, "read", "UI", "popup", "click",
                                                           "Effect_ButtonNormal", "Sound/Effect/a", ""));
    // The text arguments default to null, and the Direct helper then adds no field at all, which
    // is what makes this row read null later.
    rows.push_back(GameTableSound::CreateTableDialogDirect(fbb, 8));
    auto root = GameTableSound::CreateTableAll(fbb, fbb.CreateVector(rows));
    // With a null identifier the builder writes none; otherwise four identifier bytes follow the
    // root offset.
    fbb.Finish(root, identifier);
    return Bytes(fbb);
}

TEST(BinaryTable, ReadsRowsInFileOrderWithNullForAbsentText) {
    auto bytes = SoundRows();
    auto table = Sound::FromBytes(bytes.data(), bytes.size(), "test");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->TableDialogArrayLength(), 2);
    auto* full = table->GetTableDialogArray(0);
    auto* bare = table->GetTableDialogArray(1);
    EXPECT_EQ(full->Index(), 7);
    EXPECT_EQ(full->KeyName()->str(), "Effect_ButtonNormal");
    ASSERT_NE(full->Note(), nullptr);  // an empty text is present
    EXPECT_EQ(full->Note()->str(), "");
    EXPECT_EQ(bare->Index(), 8);
    EXPECT_EQ(bare->ReadOnly(), nullptr);  // absent reads null, not ""
    EXPECT_FALSE(TableTextIs(bare->ReadOnly(), "read"));
    // TableText gives its second argument when the text is absent, so callers need no null check
    // of their own.
    EXPECT_EQ(TableText(bare->Path(), "none"), "none");
    // Two rows make 0 and 1 the valid positions. One past the end and a negative position both
    // give null instead of reading outside the vector.
    EXPECT_EQ(table->GetTableDialogArray(2), nullptr);
    EXPECT_EQ(table->GetTableDialogArray(-1), nullptr);
}

TEST(BinaryTable, RootWithoutRowVectorHasNoRows) {
    flatbuffers::FlatBufferBuilder fbb;
    // The root table is finished without adding a field, so its row vector is absent, not empty.
    // Both the length and the row lookup have to cope with that missing vector.
    GameTableSound::TableAllBuilder b(fbb);
    fbb.Finish(b.Finish());
    auto bytes = Bytes(fbb);
    auto table = Sound::FromBytes(bytes.data(), bytes.size(), "test");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->TableDialogArrayLength(), 0);
    EXPECT_EQ(table->GetTableDialogArray(0), nullptr);
}

TEST(BinaryTable, StoredZeroOmittedZeroNegativeAndFractionReadExactly) {
    for (bool force : {false, true}) {
        flatbuffers::FlatBufferBuilder fbb;
        // FlatBuffers leaves out a scalar equal to its default unless defaults are forced. QuizOn
        // 0 is therefore omitted in the first pass and stored in the second, and must read 0 both
        // times.
        fbb.ForceDefaults(force);
        // The string has to be created before the row builder is opened, since FlatBuffers does
        // not allow building one object inside another.
        auto line = fbb.CreateString("hi");
        GameTableQuizDialog::TableDialogBuilder r(fbb);
        r.add_Index(-1);
        r.add_QuizOn(0);
        r.add_LeftAlpha(0.5f);
        r.add_RightAlpha(0.0f);
        r.add_Line(line);
        auto row = r.Finish();
        auto root = GameTableQuizDialog::CreateTableAll(fbb, fbb.CreateVector(&row, 1));
        fbb.Finish(root);
        auto bytes = Bytes(fbb);
        auto table = QuizDialog::FromBytes(bytes.data(), bytes.size(), "test");
        ASSERT_TRUE(table) << force;
        auto* d = table->GetTableDialogArray(0);
        EXPECT_EQ(d->Index(), -1);
        EXPECT_EQ(d->QuizOn(), 0);
        EXPECT_EQ(d->SolveOn(), 0);  // never written
        EXPECT_FLOAT_EQ(d->LeftAlpha(), 0.5f);
        EXPECT_EQ(d->RightAlpha(), 0.0f);
        EXPECT_EQ(d->Line()->str(), "hi");
        EXPECT_EQ(d->NameLeft(), nullptr);
    }
}

TEST(BinaryTable, RowsWithAShorterDirectoryReadTrailingFieldsAsAbsent) {
    // A music row has six slots; read by the eight-slot sound schema its last two slots are absent.
    flatbuffers::FlatBufferBuilder fbb;
    auto row =
        GameTableBGM::CreateTableDialogDirect(fbb, 3, "read", "lobby", "BGM_Lobby", "Sound/BGM/x", "n");
    fbb.Finish(GameTableBGM::CreateTableAll(fbb, fbb.CreateVector(&row, 1)));
    auto bytes = Bytes(fbb);
    auto table = Sound::FromBytes(bytes.data(), bytes.size(), "test");
    ASSERT_TRUE(table);
    auto* d = table->GetTableDialogArray(0);
    EXPECT_EQ(d->Index(), 3);
    // The fifth value of the music row is its path text, and the sound schema names its fifth slot
    // Detail, so the text turns up under another name without an error.
    EXPECT_EQ(d->Detail()->str(), "Sound/BGM/x");  // read by slot number
    EXPECT_EQ(d->Path(), nullptr);
    EXPECT_EQ(d->Note(), nullptr);
}

TEST(BinaryTable, FileIdentifierBytesAreNotCompared) {
    // An identifier is four bytes long. One case is plain letters and the other ends in two
    // control bytes, and both buffers have to load alike.
    for (const char* id : {"ABCD", "zz\x01\x02"}) {
        auto bytes = SoundRows(id);
        auto table = Sound::FromBytes(bytes.data(), bytes.size(), "test");
        ASSERT_TRUE(table) << id;
        EXPECT_EQ(table->GetTableDialogArray(0)->KeyName()->str(), "Effect_ButtonNormal");
    }
}

TEST(BinaryTable, UnalignedSourceBytesAreCopiedToAlignedStorage) {
    auto bytes = SoundRows();
    // Starting three bytes into the vector breaks the four-byte alignment that FlatBuffers scalars
    // expect, while the content stays the same.
    std::vector<uint8_t> shifted(bytes.size() + 3);
    std::memcpy(shifted.data() + 3, bytes.data(), bytes.size());
    auto table = Sound::FromBytes(shifted.data() + 3, bytes.size(), "test");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetTableDialogArray(0)->Index(), 7);
}

TEST(BinaryTable, MalformedBuffersAreRefusedNamingThePath) {
    auto good = SoundRows();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Three bytes cannot even hold the four-byte root offset, so the size must be checked before
    // that offset is read.
    cases.push_back({"three bytes", {1, 0, 0}});
    auto past = good;
    uint32_t far = static_cast<uint32_t>(good.size()) + 64;
    // The first four bytes of a buffer are the root offset. Writing a number 64 larger than the
    // size sends the root beyond the data; the copy relies on a little-endian host, as the format
    // is little-endian.
    std::memcpy(past.data(), &far, 4);
    cases.push_back({"root offset past the end", past});
    // Both cuts keep the root offset bytes intact, so the refusal has to come from holding what
    // they lead to against the shorter size.
    for (size_t cut : {good.size() / 2, size_t{8}})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    auto badString = good;
    // The longest string's length field, made huge.
    auto table = Sound::FromBytes(good.data(), good.size(), "x");
    auto* key = table->GetTableDialogArray(0)->KeyName();
    // A FlatBuffers string begins with its 32-bit length, so the distance from the buffer start to
    // the string object is the position of the length field. The same position is valid in
    // badString because that is a byte copy of the buffer the table was loaded from.
    size_t lenAt = reinterpret_cast<const uint8_t*>(key) -
                   reinterpret_cast<const uint8_t*>(
                       flatbuffers::GetBufferStartFromRootPointer(table->GetRootAsTableAll()));
    uint32_t huge = 0x7fffff00;
    std::memcpy(badString.data() + lenAt, &huge, 4);
    cases.push_back({"string length past the end", badString});

    for (auto& c : cases) {
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one, as the path is the same throughout.
        engine::LogCapture log;
        EXPECT_EQ(Sound::FromBytes(c.bytes.data(), c.bytes.size(), "Table/SoundTable/Broken"), nullptr)
            << c.what;
        EXPECT_TRUE(log.Contains("Table/SoundTable/Broken")) << c.what;
    }
}

// Load starts from a resource path, so this failure comes before there are bytes to verify. The
// caller still sees the same result as for a malformed buffer: null, with the path in the log.
TEST(BinaryTable, MissingResourceIsLoggedAndRefused) {
    engine::LogCapture log;
    EXPECT_EQ(Sound::Load("Table/SoundTable/NoSuchTable"), nullptr);
    EXPECT_TRUE(log.Contains("Table/SoundTable/NoSuchTable"));
}

}  // namespace
