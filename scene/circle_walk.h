// Walking round the unit circle as the cylinder and the disk do: the angle changes by float
// addition of a step of 6.2831853 (just under 2π) divided by the subdivision count in double
// precision, and the cosine and sine are taken in double precision from the float angle.
#pragma once

#include <cmath>

inline float circleStep(int subdivisions) {
    return static_cast<float>(6.2831853 / static_cast<double>(static_cast<float>(subdivisions)));
}

struct CircleWalk {
    float angle = 0.0f;
    float cosine = 1.0f;
    float sine = 0.0f;

    void turnBy(float step) {
        angle += step;
        cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
        sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    }
};
