// The rows of the message catalogue (see message_catalogue.h):
//   X(name, identifier, category, severity, format)
// where identifier is a D3D11_MESSAGE_ID of Windows' debug layer for the same rule, or LAYER
// for a rule Windows has no identifier for. Rows are grouped by the folder that reports them.
#pragma once

// clang-format off
#define TESSERA_D3D11_MESSAGES(X) \
    /* GL's own debug output, relayed while a call runs. */ \
    X(GlError, LAYER, EXECUTION, ERROR, "%s%s%s: GL error: %.*s") \
    X(GlWarning, LAYER, EXECUTION, WARNING, "%s%s%s: GL warning: %.*s")
// clang-format on
