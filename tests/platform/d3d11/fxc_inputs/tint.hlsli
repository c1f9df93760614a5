// Found through fxc's /I directory.
float4 tinted(float4 colour) { return colour * TINT_SCALE; }
