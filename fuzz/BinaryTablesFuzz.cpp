// A binary table file (the built ones are the seeds) through BinaryTable<T>::FromBytes under each of the
// eleven row schemas. Whatever the verifier lets through is read whole: every field of every row, through
// the schemas' type tables (these headers are the game's schemas compiled with their names), and the
// row accessors answer nothing outside the rows.
#include <flatbuffers/minireflect.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "fuzz/schemas/GameTableBGM_generated.h"
#include "fuzz/schemas/GameTableEp_generated.h"
#include "fuzz/schemas/GameTableQuizDialog_generated.h"
#include "fuzz/schemas/GameTableQuizReview_generated.h"
#include "fuzz/schemas/GameTableQuiz_generated.h"
#include "fuzz/schemas/GameTableSound_generated.h"
#include "fuzz/schemas/GameTableTutorial_generated.h"
#include "fuzz/schemas/GameTableVoice_generated.h"
#include "fuzz/schemas/GameTable_generated.h"
#include "fuzz/schemas/PictureDataMent_generated.h"
#include "fuzz/schemas/PictureDataTitle_generated.h"
#include "game/data/BinaryTable.h"

namespace {

using fuzzsupport::Fail;

template <class TAll>
void ReadAs(const char* schema, const uint8_t* data, size_t size) {
    auto table = BinaryTable<TAll>::FromBytes(data, size, schema);
    if (!table) return;
    if (table->Size() != size) Fail(std::string(schema) + ": the table's size is not the file's");
    // Every field of the root and of each row.
    flatbuffers::ToStringVisitor visitor(" ", false, "", true);
    flatbuffers::IterateObject(reinterpret_cast<const uint8_t*>(table->GetRootAsTableAll()),
                               TAll::MiniReflectTypeTable(), &visitor);
    const int rows = table->TableDialogArrayLength();
    if (rows < 0) Fail(std::string(schema) + ": negative row count");
    for (int j = 0; j < rows; ++j) {
        if (!table->GetTableDialogArray(j)) Fail(std::string(schema) + ": a row inside the count is missing");
    }
    if (table->GetTableDialogArray(-1) || table->GetTableDialogArray(rows))
        Fail(std::string(schema) + ": a row outside the count");
    if (visitor.s.size() == 1) std::fprintf(stderr, " ");  // keeps the walk
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadAs<GameTable::TableAll>("GameTable", data, size);
    ReadAs<GameTableBGM::TableAll>("GameTableBGM", data, size);
    ReadAs<GameTableEp::TableAll>("GameTableEp", data, size);
    ReadAs<GameTableQuiz::TableAll>("GameTableQuiz", data, size);
    ReadAs<GameTableQuizDialog::TableAll>("GameTableQuizDialog", data, size);
    ReadAs<GameTableQuizReview::TableAll>("GameTableQuizReview", data, size);
    ReadAs<GameTableSound::TableAll>("GameTableSound", data, size);
    ReadAs<GameTableTutorial::TableAll>("GameTableTutorial", data, size);
    ReadAs<GameTableVoice::TableAll>("GameTableVoice", data, size);
    ReadAs<PictureDataMent::TableAll>("PictureDataMent", data, size);
    ReadAs<PictureDataTitle::TableAll>("PictureDataTitle", data, size);
    return 0;
}
