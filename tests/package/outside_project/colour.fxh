static const float4 kColour = float4(1.0, 128.0 / 255.0, 0.0, 1.0);
