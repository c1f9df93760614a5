// The quadcopter the scene flies: a squared-off hull with a canopy and a camera eye at the nose
// (+x), four arms to finned motors, two-bladed rotors inside ring guards, lamps under the motors
// and a skid landing gear. About 1.7 units across, y up, in a right-handed frame; texture
// coordinates point into the drone texture's atlas.
#pragma once

#include "mesh.h"

namespace assets {

Mesh makeDroneModel();

}  // namespace assets
