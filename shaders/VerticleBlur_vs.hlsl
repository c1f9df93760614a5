// Quad of the vertical blur pass.
#include "common/mesh_vertex.hlsli"
#include "common/screen_vertex.hlsli"
#include "common/screen_quad_vertex_stage.hlsli"
