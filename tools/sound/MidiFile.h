#pragma once
// What a Standard MIDI File says about its length: ticks per quarter, the tempo map, the first time
// signature and the last track's end, so a tune can be cut to its exact bars.
#include <cstdint>
#include <string>
#include <vector>

class MidiFile {
  public:
    // False with *error set for a file that is not a well-formed SMF.
    bool Parse(const std::vector<uint8_t>& bytes, std::string* error);

    int Division() const { return mDivision; }
    uint64_t EndTick() const { return mEndTick; }
    uint64_t BarTicks() const;
    int BeatsPerBar() const { return mNumerator; }
    // Seconds from the start to the given tick under the tempo map.
    double SecondsAt(uint64_t tick) const;

  private:
    struct Tempo {
        uint64_t tick;
        uint32_t microsPerQuarter;
    };
    bool ParseTrack(const uint8_t* data, size_t size, std::string* error);

    int mDivision = 0;
    int mNumerator = 4;
    int mDenominatorPower = 2;
    bool mHaveSignature = false;
    uint64_t mEndTick = 0;
    std::vector<Tempo> mTempi;
};
