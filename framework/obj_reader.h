// Reads the Wavefront OBJ subset the renderer draws: positions (v), texture coordinates (vt),
// normals (vn) and triangular faces (f) whose corners all carry position/texture/normal
// indices. The file is read word by word: a word that is not one of these keywords is
// skipped, and a keyword later on a comment or group line starts its statement.
#pragma once

#include <vector>

#include "mesh_vertex.h"

// Every face corner as its own vertex, in file order and in the file's coordinates. The result
// is empty when the file cannot be opened, a statement has fewer numbers than its kind needs,
// a face corner is not of the form p/t/n, or a face refers to an element that does not exist
// (indices count from 1; 0, negative indices and indices past the int range are not supported).
std::vector<MeshVertex> readObjFaceCorners(const char* filename);
