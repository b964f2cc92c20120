#pragma once
#include <optional>
#include <string>

#include "game/core/DateTime.h"

// The retry times of missed questions: "yyyy-MM-dd-HH-mm-ss" local date-times, in the list's map and
// stored under the question's key.
class QuizState {
  public:
    static constexpr int kRetryHours = 6;

    // The question's retry time := now + 6 h, in the map and stored under the key. A key that is not a
    // question key is refused with a log and changes nothing.
    static void SetQuizTime(const std::string& kName);

    static std::string RetryText(DateTime when);
    // nullopt for any text not of that form or not a date.
    static std::optional<DateTime> ParseRetryText(const std::string& text);
};
