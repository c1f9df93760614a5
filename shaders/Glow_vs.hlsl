// Quad of the pass that adds the blurred glow to the scene.
#include "common/mesh_vertex.hlsli"
#include "common/screen_vertex.hlsli"
#include "common/screen_quad_vertex_stage.hlsli"
