# Windows file names ignore case, so programs spell the SDK headers in many ways (Windows.h,
# D3DCompiler.h, directxmath.h). Each common spelling becomes a small forwarding header in
# the build tree; generated, not committed, so the source tree stays valid on file systems
# that ignore case too.
set(header_spellings
  "windows.h:Windows.h,WINDOWS.H"
  "windowsx.h:WindowsX.h,Windowsx.h"
  "d3d11.h:D3D11.h,D3d11.h"
  "d3d11_1.h:D3D11_1.h,D3d11_1.h"
  "d3d11_2.h:D3D11_2.h,D3d11_2.h"
  "d3d11_3.h:D3D11_3.h,D3d11_3.h"
  "d3d11_4.h:D3D11_4.h,D3d11_4.h"
  "d3d11sdklayers.h:D3D11SDKLayers.h,D3D11SdkLayers.h,d3d11SDKLayers.h"
  "dxgi.h:DXGI.h,Dxgi.h"
  "dxgi1_2.h:DXGI1_2.h,Dxgi1_2.h"
  "dxgi1_3.h:DXGI1_3.h,Dxgi1_3.h"
  "d3dcompiler.h:D3Dcompiler.h,D3DCompiler.h,D3dcompiler.h,D3DCOMPILER.H"
  "d3dcommon.h:D3DCommon.h,D3Dcommon.h"
  "dxgiformat.h:DXGIFormat.h,DxgiFormat.h"
  "DirectXMath.h:directxmath.h,DirectxMath.h,DirectXmath.h,directXMath.h"
  "DirectXColors.h:directxcolors.h,DirectxColors.h,DirectXcolors.h"
  "DDSTextureLoader.h:ddstextureloader.h,DDSTextureloader.h,DdsTextureLoader.h"
  "WICTextureLoader.h:wictextureloader.h,WICTextureloader.h,WicTextureLoader.h"
  "xinput.h:XInput.h,Xinput.h"
  "dwmapi.h:DwmApi.h,Dwmapi.h"
  "tchar.h:TChar.h"
  "winerror.h:WinError.h"
  "unknwn.h:Unknwn.h"
  "windef.h:WinDef.h"
  "winbase.h:WinBase.h"
  "winuser.h:WinUser.h"
  "wingdi.h:WinGDI.h,WinGdi.h"
  "winnt.h:WinNT.h"
  "basetsd.h:BaseTsd.h,BaseTSD.h"
  "sal.h:SAL.h,Sal.h"
  "commctrl.h:CommCtrl.h,Commctrl.h"
  "commdlg.h:CommDlg.h,Commdlg.h"
  "imm.h:Imm.h,IMM.h"
  "wrl/client.h:wrl\\client.h,WRL/client.h"
  "wrl.h:WRL.h"
  "wincodec.h:WinCodec.h,Wincodec.h"
  "objbase.h:ObjBase.h,Objbase.h"
  "propidl.h:PropIdl.h"
  "objidl.h:ObjIdl.h"
  "DirectXCollision.h:directxcollision.h,DirectxCollision.h"
  "dxgidebug.h:DXGIDebug.h,DxgiDebug.h"
  "d3d9.h:D3D9.h,D3d9.h"
  "d3d9types.h:D3D9Types.h,d3d9Types.h,D3d9types.h"
  "ocidl.h:OCIdl.h,OcIdl.h,Ocidl.h"
  "oaidl.h:OAIdl.h,OaIdl.h,Oaidl.h"
  "dimm.h:Dimm.h,DIMM.h")

# Each entry is the canonical name, a colon, and its other spellings separated by commas.
# Writes the forwarding headers of every canonical header that exists in include_dir into
# output_dir.
function(engine_write_header_spellings include_dir output_dir)
  foreach(entry ${header_spellings})
    string(REPLACE ":" ";" parts "${entry}")
    string(REPLACE "," ";" parts "${parts}")
    list(GET parts 0 canonical)
    list(SUBLIST parts 1 -1 spellings)
    if(NOT EXISTS ${include_dir}/${canonical})
      continue()
    endif()
    foreach(spelling ${spellings})
      set(content "// ${spelling}: the header ${canonical} as Windows code may spell it.\n#pragma once\n#include <${canonical}>\n")
      if(NOT spelling MATCHES "\\\\")
        file(CONFIGURE OUTPUT ${output_dir}/${spelling} CONTENT "${content}")
        continue()
      endif()
      # CMake's file commands read `\` as a separator, so a spelling with one is staged under a
      # plain name and copied to its name by the shell.
      string(MD5 staged_name "${spelling}")
      set(staged "${output_dir}_staged/${staged_name}.h")
      file(CONFIGURE OUTPUT "${staged}" CONTENT "${content}")
      execute_process(COMMAND sh -c [[cmp -s "$1" "$2" || cp "$1" "$2"]] sh "${staged}" "${output_dir}/${spelling}"
                      RESULT_VARIABLE copied)
      if(NOT copied EQUAL 0)
        message(WARNING "the header spelling ${spelling} could not be written")
      endif()
    endforeach()
  endforeach()
endfunction()
