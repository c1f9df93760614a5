# The system's error codes come from one table (platform/win32/text/error_codes.table):
# each line gives a Win32 code or an HRESULT, its documented name and its message (empty where
# none is documented). From it the configure step writes the header that defines the names
# (winerror_codes.h, included by winerror.h) and the message table FormatMessage reads, so the
# two cannot disagree.
function(tessera_write_system_errors table header messages)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  get_filename_component(table_name ${table} NAME)
  file(STRINGS ${table} lines ENCODING UTF-8)
  set(defines "")
  set(entries "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([WH])\\|([A-Za-z0-9_]+)\\|(0x[0-9A-F][0-9A-F]?[0-9A-F]?[0-9A-F]?[0-9A-F]?[0-9A-F]?[0-9A-F]?[0-9A-F]?|[0-9]+)\\|(.*)$")
      message(FATAL_ERROR "${table}: not a line of the table: ${line}")
    endif()
    set(kind ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    set(value ${CMAKE_MATCH_3})
    set(text "${CMAKE_MATCH_4}")
    if(kind STREQUAL "W")
      string(APPEND defines "#define ${name} ${value}L\n")
    else()
      string(APPEND defines "#define ${name} ((HRESULT)${value}L)\n")
    endif()
    # A code documented without a message has a name but nothing for FormatMessage to find.
    if(text STREQUAL "")
      continue()
    endif()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(APPEND entries "    {${value}u, \"${text}\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT
"// The system's error codes by their documented names, made from ${table_name}.
#pragma once

@defines@" @ONLY)
  file(CONFIGURE OUTPUT ${messages} CONTENT
"// The messages of the system's error codes, made from ${table_name}.
@entries@" @ONLY)
endfunction()
