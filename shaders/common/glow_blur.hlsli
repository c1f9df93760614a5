// The glow's blur kernel, shared by its horizontal and vertical passes: a centre tap and one
// either side six full-size pixels out. The horizontal pass reads the glow map at an eighth of
// the size, each texel the mean of 8 by 8 full-size pixels, and enlarges it bilinearly, so every
// tap reads a smooth bump some 16 pixels across in both directions. Taps closer together than
// the bump is wide overlap into one hump with no dip between them: a bright pixel spreads into
// a soft patch about 28 pixels across that falls steadily from its middle, with no copies of it
// beside it (taps further apart than their bumps are wide show as copies of bright edges). The
// weights sum to one, so a uniform image passes unchanged and the blur neither brightens nor
// darkens the glow. Three taps per axis keep the chain cheap on a software rasteriser, where
// every tap of every full-size pass costs about as much as drawing the pass; the reduction to an
// eighth costs a small fraction of one.
#ifndef GLOW_BLUR_HLSLI
#define GLOW_BLUR_HLSLI

static const float kGlowBlurStep = 6.0f;  // in pixels of the full-size image
static const float kGlowBlurCentreWeight = 0.4f;
static const float kGlowBlurSideWeight = 0.3f;
// Full-size pixels per texel of the image the horizontal pass reads, across and down.
static const float kGlowBlurCoarseScale = 8.0f;

#endif
