# Turns a compile database into a Ninja file that checks every translation
# unit with clang without generating code or linking (clang -fsyntax-only):
#   cmake -DDB=<build>/compile_commands.json -DOUT=<build>/syntax/build.ninja -P tools/clang-syntax.cmake
#   ninja -C <build>/syntax
# The precompiled headers the units read are made first, as the build makes
# them (tracked by their dependency files, so made again only when a header
# changes). Each unit is a step of its own, so Ninja checks them side by side
# and names every one that fails; the steps leave no output, so every run
# checks every unit again.
if(NOT DB OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DDB=compile_commands.json -DOUT=build.ninja -P clang-syntax.cmake")
endif()
file(READ "${DB}" db)
string(JSON count LENGTH "${db}")
if(count EQUAL 0)
  message(FATAL_ERROR "${DB} lists no translation unit")
endif()
string(CONCAT text
  "rule header\n  command = cd $dir && $cmd -MD -MF $out.d\n  depfile = $out.d\n  deps = gcc\n"
  "  description = clang (precompiled header) $out\n\n"
  "rule syntax\n  command = cd $dir && $cmd -fsyntax-only\n  description = clang -fsyntax-only $file\n\n")
set(units "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON dir GET "${db}" ${i} directory)
  string(JSON cmd GET "${db}" ${i} command)
  string(JSON src GET "${db}" ${i} file)
  # A precompiled header is made where its command puts it; a unit that
  # reads one waits for it.
  set(header "")
  set(pch "")
  if(src MATCHES "cmake_pch\\.hxx\\.cxx$")
    if(NOT cmd MATCHES " -o ([^ ]+) ")
      message(FATAL_ERROR "No output in the command for ${src}")
    endif()
    set(header "${CMAKE_MATCH_1}")
    if(NOT IS_ABSOLUTE "${header}")
      set(header "${dir}/${header}")
    endif()
  elseif(cmd MATCHES "-include-pch -Xclang ([^ ]+)")
    set(pch "${CMAKE_MATCH_1}")
  endif()
  # In a step's line '$', ':' and a blank are written with a '$' before
  # them; in its variables only '$' is. A line end would end the step.
  foreach(v header pch)
    string(REGEX REPLACE "([$: ])" "$\\1" ${v} "${${v}}")
  endforeach()
  foreach(v dir cmd src)
    string(REPLACE "$" "$$" ${v} "${${v}}")
    string(REPLACE "\n" " " ${v} "${${v}}")
  endforeach()
  if(header)
    string(APPEND text "build ${header}: header\n  dir = ${dir}\n  cmd = ${cmd}\n")
  else()
    if(pch)
      set(pch " | ${pch}")
    endif()
    string(APPEND text "build unit${i}: syntax${pch}\n  dir = ${dir}\n  cmd = ${cmd}\n  file = ${src}\n")
    string(APPEND units " unit${i}")
  endif()
endforeach()
string(APPEND text "\nbuild all: phony${units}\ndefault all\n")
file(WRITE "${OUT}" "${text}")
