// Compares a rendered picture with its committed golden image in tests/scene/golden/.
//
// Pictures match when at most 0.1 % of their pixels differ by more than 3/255 in any channel.
// On a mismatch the actual picture and a diff image (differing pixels red over a dimmed copy of
// the expected picture) are written to golden-results/ in the test's working directory, the
// build's bin folder, and the failure names both files.
//
// To record new golden images, run the scene tests with ENGINE_UPDATE_GOLDEN=1 set:
//     ENGINE_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden
// then look at every picture before committing it.
#pragma once

#include <string>

#include "rgb_image.h"

void expectMatchesGolden(const RgbImage& actual, const std::string& name);
