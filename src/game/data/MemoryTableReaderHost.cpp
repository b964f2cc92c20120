/*
 * Supplies the two date texts of the in-memory host: a preset field wins, and an empty one falls
 * back per call.
 */
#include "game/data/MemoryTableReaderHost.h"

#include <ctime>

#include "engine/LocalTime.h"
#include "game/data/TableReader.h"

std::string MemoryTableReaderHost::NowDateTime_YYYYMMDD() const {
    return today.empty() ? engine::LocalTimeText(std::time(nullptr), "%Y. %m. %d") : today;
}

std::string MemoryTableReaderHost::MinDateTimeText() const {
    return minDate.empty() ? TableReader::CultureMinDateTime() : minDate;
}
