# Writes a module's named controls, read by the host beside the module file:
#
#   area <module>.<NAME>             one line per mouse area, in the declaration's order
#   pair <module>.<NAME> <down> <up> two areas that turn one knob down and up
#   light <module>.<NAME> <element>  an element that lights, by its place in the chain
#
# An area is named after the geometry constant its declaration uses, without _AREA
# (HDG_UP_AREA is HDG_UP); a bare AREA is the module's only area and takes the module's
# name alone; AREA[i] and POSITION_AREAS[i] are i and POSITION_i; a field of a side's
# table (SIDE.bar_area, HANDLE.area) is BAR, HANDLE. Any other form stops the build, so
# that no area goes unnamed. X_DOWN and X_UP make the pair X (bare DOWN and UP: the
# module's name); PAIRS adds pairs of other names as NAME:DOWN:UP. Lights are the
# elements of elements.h whose names end in LIGHT, LAMP or ANNUNCIATION.
#
# cmake -DMODULE=<name> -DSOURCE=<declaration.cpp> -DOUTPUT=<file> -DPAIRS=NAME:DOWN:UP,... -P ModuleControls.cmake
file(READ ${SOURCE} source)
get_filename_component(dir ${SOURCE} DIRECTORY)
set(out "")

string(FIND "${source}" "MouseAreas mouse_areas" at)
set(names "")
if(at GREATER -1)
  string(SUBSTRING "${source}" ${at} -1 areas)
  string(FIND "${areas}" "};" end)
  string(SUBSTRING "${areas}" 0 ${end} areas)
  string(REGEX MATCHALL "Area{[^,]+," uses "${areas}")
  foreach(use ${uses})
    string(REGEX REPLACE "^Area{[ \t\n]*([^,]*[^, \t\n])[ \t\n]*,$" "\\1" e "${use}")
    set(dot ".")
    if(e MATCHES "^([A-Z0-9_]+)_AREA$")
      set(name ${CMAKE_MATCH_1})
    elseif(e STREQUAL "AREA")
      set(name "")
      set(dot "")
    elseif(e MATCHES "^([A-Z0-9_]*)AREAS?\\[([0-9]+)\\]$")
      set(prefix "${CMAKE_MATCH_1}")
      set(name ${CMAKE_MATCH_2})
      if(prefix)
        set(name ${prefix}${name})
      endif()
    elseif(e MATCHES "^([A-Z0-9_]+)\\.([a-z0-9_]*)area$")
      set(table ${CMAKE_MATCH_1})
      string(REGEX REPLACE "_$" "" field "${CMAKE_MATCH_2}")
      string(TOUPPER "${field}" name)
      if(NOT name)
        set(name ${table})
      endif()
    else()
      message(FATAL_ERROR "${SOURCE}: cannot name the mouse area '${e}' (use a constant NAME_AREA from geometry.h)")
    endif()
    list(APPEND names "${name}")
    string(APPEND out "area ${MODULE}${dot}${name}\n")
  endforeach()
endif()

foreach(name ${names})
  if(name MATCHES "^(.*)DOWN$")
    set(base ${CMAKE_MATCH_1})
    list(FIND names "${base}UP" up)
    if(up GREATER -1)
      string(REGEX REPLACE "_$" "" pair "${base}")
      if(pair)
        set(pair .${pair})
      endif()
      string(APPEND out "pair ${MODULE}${pair} ${MODULE}.${name} ${MODULE}.${base}UP\n")
    endif()
  endif()
endforeach()
string(REPLACE "," ";" PAIRS "${PAIRS}")
foreach(p ${PAIRS})
  string(REPLACE ":" ";" p "${p}")
  list(TRANSFORM p PREPEND ${MODULE}.)
  string(REPLACE ";" " " p "${p}")
  string(APPEND out "pair ${p}\n")
endforeach()

string(REGEX MATCH "#include \"([a-z0-9_]*elements\\.h)\"" include "${source}")
if(include)
  file(READ ${dir}/${CMAKE_MATCH_1} header)
  string(REGEX MATCH "enum : std::size_t {[^}]*}" enum "${header}")
  string(REGEX REPLACE "^enum : std::size_t {|}$" "" enum "${enum}")
  string(REGEX REPLACE "//[^\n]*" "" enum "${enum}")
  string(REGEX REPLACE "[ \t\n]" "" enum "${enum}")
  string(REPLACE "," ";" elements "${enum}")
  set(index 0)
  foreach(e ${elements})
    if(e MATCHES "(LIGHT|LAMP|ANNUNCIATION)$")
      string(APPEND out "light ${MODULE}.${e} ${index}\n")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endif()

# Written only when it changes, so that nothing downstream rebuilds for nothing.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT EXISTS ${OUTPUT} OR NOT previous STREQUAL out)
  file(WRITE ${OUTPUT} "${out}")
endif()
