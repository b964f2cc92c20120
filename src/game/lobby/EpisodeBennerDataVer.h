#pragma once

// The record of one chapter banner of the banner selector.
struct EpisodeBennerDataVer {
    int Episode_index = 1;  // chapter number from 1
};
