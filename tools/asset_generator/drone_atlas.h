// Where each part of the drone finds its paint in the drone's texture: the model's texture
// coordinates and the texture's painting share these rectangles.
#pragma once

#include "mesh.h"

namespace assets::drone_atlas {

// Top and bottom of the hull, seen from above and below: u runs nose (+x) to the right,
// v runs +z downwards.
constexpr UvRect kHullTop{0.0f, 0.0f, 0.5f, 0.5f};
constexpr UvRect kHullBottom{0.5f, 0.0f, 1.0f, 0.5f};
// u along the arm from hull to motor, v around it.
constexpr UvRect kArm{0.0f, 0.5f, 0.5f, 0.5625f};
// u around the motor, v from its top to its bottom.
constexpr UvRect kMotor{0.0f, 0.5625f, 0.5f, 0.625f};
// u around the guard ring, v around its tube.
constexpr UvRect kGuard{0.0f, 0.625f, 0.5f, 0.6875f};
// Landing gear and guard struts: u along, v around.
constexpr UvRect kStrut{0.0f, 0.6875f, 0.5f, 0.75f};
// u from hub to tip, v across the blade.
constexpr UvRect kBlade{0.5f, 0.5f, 1.0f, 0.625f};
// Discs seen face on: the motor caps and rotor hubs.
constexpr UvRect kHub{0.5f, 0.625f, 0.625f, 0.75f};
// The camera eye and the lamps: a glowing disc seen face on.
constexpr UvRect kEye{0.625f, 0.625f, 0.75f, 0.75f};
constexpr UvRect kLamp{0.75f, 0.625f, 0.875f, 0.75f};
// The canopy on the hull's back, seen from above like kHullTop.
constexpr UvRect kCanopy{0.0f, 0.75f, 0.25f, 1.0f};

}  // namespace assets::drone_atlas
