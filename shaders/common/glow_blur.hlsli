// The glow's blur kernel, shared by its horizontal and vertical passes: a centre tap and one
// either side nine full-size pixels out, weighted as a Gaussian of sigma 12 pixels sampled there.
// The weights sum to one, so a uniform image passes unchanged and the blur neither brightens nor
// darkens the glow. Each tap reads a smooth bump about six pixels wide (the glow map was
// box-filtered into the half-size image and is bilinearly enlarged again), so the bumps nearly
// meet and the two passes together spread a bright pixel into a soft square about 25 pixels
// across. Three taps per axis keep the chain cheap on a software rasteriser, where every tap of
// every full-size pass costs about as much as drawing the pass.
#ifndef GLOW_BLUR_HLSLI
#define GLOW_BLUR_HLSLI

static const float kGlowBlurStep = 9.0f;  // in pixels of the full-size image
static const float kGlowBlurCentreWeight = 0.4f;
static const float kGlowBlurSideWeight = 0.3f;

#endif
