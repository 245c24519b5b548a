#pragma once

#include <vector>

namespace scene {

// How many treatment places each floor of the main scene has (index = floor), from the same
// geometry table the scene is built from. Empty, with one logged line, when the table cannot be
// read; a floor the table leaves out counts 0. `thermae save check` uses it to find place counts
// that no floor can hold.
std::vector<int> FloorPlaceCounts();

}  // namespace scene
