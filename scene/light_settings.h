// The control panel's values for one light. They are what the panel shows and edits; the Light
// objects are what the shaders read, and a value moves from here to its light when edited.
#pragma once

struct LightSettings {
    bool enabled;
    bool spotlight;
    bool specular;
    bool attenuation;
    float position[3];
    float coneSize;
    float direction[3];
    float diffuseColour[3];
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
    float specularPower;
};
