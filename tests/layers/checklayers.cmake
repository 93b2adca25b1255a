# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Includes point down: app/ -> hub/ -> games/ and scores/ -> shell/ -> ui/. A file may include
# its own folder and any folder below it, never one above it or beside it.
# Run as: cmake -DROOT=<source tree> -P checklayers.cmake
if(NOT ROOT)
    message(FATAL_ERROR "set ROOT to the tree to check")
endif()

set(rank_app 5)
set(rank_hub 4)
set(rank_games 3)
set(rank_scores 3)
set(rank_shell 2)
set(rank_ui 1)
set(layers app hub games scores shell ui)

set(faults "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp
                                             ${ROOT}/${layer}/*.h.in)
    foreach(file IN LISTS files)
        file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*" "\\1" target "${line}")
            if(target STREQUAL line OR NOT DEFINED rank_${target})
                continue() # a header of the same folder, or not one of the layers
            endif()
            if(target STREQUAL layer)
                continue()
            endif()
            if(NOT rank_${target} LESS rank_${layer})
                string(STRIP "${line}" line)
                list(APPEND faults "${file}: ${line} (${layer}/ may not include ${target}/)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "includes that point up or sideways:\n  ${report}")
endif()
message(STATUS "every include points down")
