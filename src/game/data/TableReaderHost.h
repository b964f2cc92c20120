#pragma once
// What the table registry reads and changes outside itself: the game manager's language and stored story
// progress, the stored profile (key presence, quiz retry times), the gallery lists and the device's date
// texts. The game manager provides it; tests provide their own.
#include <optional>
#include <string>
#include <vector>

#include "game/data/LanguageType.h"

class TableReaderHost {
  public:
    // Pictures in the gallery: the entries of each gallery list.
    static constexpr int kPictureCount = 18;

    virtual ~TableReaderHost() = default;

    virtual LanguageType CurLanguageType() const = 0;
    virtual int FirstAccess() const = 0;

    // Stored story progress (each setter stores the value).
    virtual int Int_ChapterNumber() const = 0;
    virtual void SetInt_ChapterNumber(int value) = 0;
    virtual int Int_IsEpAllEnd() const = 0;
    virtual void SetInt_IsEpAllEnd(int value) = 0;
    virtual int Int_EpisodeNumber() const = 0;
    virtual void SetInt_EpisodeNumber(int value) = 0;
    virtual int Int_EpFirstLook() const = 0;
    virtual void SetInt_EpFirstLook(int value) = 0;

    // The stored profile: whether a key is present, and a text stored under a key.
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<std::string> GetStoredString(const std::string& key) const = 0;

    // The gallery lists of the game manager: unlock dates and reward flags, one entry per picture.
    virtual std::vector<std::string>& SaveJsonData() = 0;
    virtual std::vector<std::string>& SaveJsonReword() = 0;

    // Today as "yyyy. MM. dd".
    virtual std::string NowDateTime_YYYYMMDD() const = 0;
    // The minimum date-time (1 January of year 1, 00:00:00) in the device culture's general format.
    virtual std::string MinDateTimeText() const = 0;
};
