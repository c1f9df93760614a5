// OpenGL 4.5 core entry points. They are called directly through GLVND's libOpenGL, which
// dispatches to whichever context (GLX or EGL) is current.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
