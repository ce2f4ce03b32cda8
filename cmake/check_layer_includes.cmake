# Fails when a file of the shell (app/) or the screens (screens/) includes a model header other
# than the plain value records that GameFacade's own interface hands out: those two layers reach
# the game through the facade alone. Fails too when a file of the shell, the screens or the race
# view (race3d/) includes the facade's umbrella or internal header instead of the families
# (facade/door/) it calls, or when a family header of facade/door/ reaches a model header through
# its includes, direct or not.
#
#   cmake -DSOURCE_DIR=<repository root> [-DSTAMP=<file touched on success>] -P check_layer_includes.cmake
cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The model headers of value records that appear in the facade's interface.
set(allowed
  model/rules/entry_checks.h     # gc::RaceCardView, the race card of a finished race
  model/news/football_round.h    # gc::couponSelection, gc::footballCoupon
  model/engine/race_state.h      # RaceState, the record of a race run live through the facade
)

set(offenders "")
foreach(folder app screens)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]model/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
      if(NOT header IN_LIST allowed)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND offenders "  ${shown}: ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  message(FATAL_ERROR "The shell and the screens reach the game through GameFacade only; these files include model headers:\n${offenders}")
endif()

set(umbrella "")
foreach(folder app screens race3d)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]facade/game_facade(_internal)?\\.h[\">]")
    if(lines)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND umbrella "  ${shown}\n")
    endif()
  endforeach()
endforeach()
if(umbrella)
  message(FATAL_ERROR "The shell, the screens and the race view include the facade's family headers (facade/door/) they call, not facade/game_facade.h or its internal header:\n${umbrella}")
endif()
# Every header a family header reaches, followed through the repository's own headers.
set(dragged "")
file(GLOB doors "${SOURCE_DIR}/facade/door/*.h")
foreach(door IN LISTS doors)
  file(RELATIVE_PATH start "${SOURCE_DIR}" "${door}")
  set(pending "${start}")
  set(visited "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST visited OR NOT EXISTS "${SOURCE_DIR}/${header}")
      continue()
    endif()
    list(APPEND visited "${header}")
    file(STRINGS "${SOURCE_DIR}/${header}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
      if(included MATCHES "^model/")
        string(APPEND dragged "  ${start}: ${included} (through ${header})\n")
      else()
        list(APPEND pending "${included}")
      endif()
    endforeach()
  endwhile()
endforeach()
if(dragged)
  message(FATAL_ERROR "The facade's family headers must not bring model headers into the screens:\n${dragged}")
endif()

if(STAMP)
  file(TOUCH "${STAMP}")
endif()
