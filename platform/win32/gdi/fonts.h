// Logical fonts: what CreateFont and its variants describe, realized on first measurement.
#pragma once

#include <windows.h>

#include <memory>

#include "win32/gdi/gdi_objects.h"
#include "win32/gdi/realized_font.h"

namespace platform::win32::gdi {

struct Font : GdiObject {
    explicit Font(const LOGFONTW& description) : GdiObject(OBJ_FONT), logFont(description) {}
    LOGFONTW logFont;
    std::shared_ptr<RealizedFont> realized;  // made on first use, under engineLock()
};

// The realization of a font object; null only when no font is installed at all.
std::shared_ptr<RealizedFont> realizationOf(Font& font);

// The stock font of a GetStockObject index (OEM_FIXED_FONT .. DEFAULT_GUI_FONT).
Font* stockFont(int index);

}  // namespace platform::win32::gdi
