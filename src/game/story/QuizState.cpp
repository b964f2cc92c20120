/*
 * Turns a retry time into fixed-width text and back, and stamps a missed question with the current
 * time plus the wait. SetQuizTime writes one text to both the loaded table map and the encrypted
 * prefs, in the form ParseRetryText reads.
 */
#include "game/story/QuizState.h"

#include <cstdio>

#include "engine/Log.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/data/TableCheck.h"
#include "game/data/TableReader.h"

std::string QuizState::RetryText(DateTime when) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d", when.Year(), when.Month(), when.Day(),
                  when.Hour(), when.Minute(), when.Second());
    return text;
}

std::optional<DateTime> QuizState::ParseRetryText(const std::string& text) {
    if (text.size() != 19) return std::nullopt;
    int parts[6] = {};
    size_t at = 0;
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    for (int p = 0; p < 6; ++p) {
        // A dash is consumed only before parts 1 to 5, so `at` covers 14 digits and 5 dashes,
        // exactly the 19 characters checked above.
        if (p > 0 && text[at++] != '-') return std::nullopt;
        for (int k = 0; k < widths[p]; ++k, ++at) {
            const char c = text[at];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    return DateTime::FromCivil(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

void QuizState::SetQuizTime(const std::string& kName) {
    if (!TableCheck::IsQuizKey(kName)) {
        engine::LogError("quiz retry time: \"" + kName + "\" is no question key; nothing stored");
        return;
    }
    const DateTime now = DateTime::Now();
    const int64_t span = int64_t{kRetryHours} * 3600 * DateTime::TicksPerSecond;
    // Comparing against MaxTicks - span avoids overflowing the sum; a time too near the end is
    // clamped to MaxTicks.
    const DateTime at(now.Ticks <= DateTime::MaxTicks - span ? now.Ticks + span : DateTime::MaxTicks);
    const std::string text = RetryText(at);
    if (TableReader* tables = TableReader::Instance()) tables->incQuiz_WaitTimeList[kName] = text;
    EncryptedPlayerPrefs::SetString(kName, text);
}
