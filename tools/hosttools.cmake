# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Two programs of the tree run during the build: drawpictures (assets/) draws the
# pictures the program carries, klovo_layout (tests/outside/kit/layout/) writes the layout
# facts. A cross build cannot run what it builds, so there they are built for
# the build machine: from the same sources, by a build of this project of its own
# (in host-tools/), or taken from KLOVO_HOST_TOOLS, a folder that holds them. The
# pictures a cross build carries are then the build machine's drawing, byte for
# byte what a native build draws.
set(KLOVO_HOST_TOOLS "" CACHE PATH
    "Cross builds: a folder with drawpictures and klovo_layout built for the build machine")
# Set in the host-tools build itself: the two programs and what they need alone.
option(KLOVO_BUILD_HOST_TOOLS "Build the programs that run during a build (the host-tools build)" OFF)
mark_as_advanced(KLOVO_BUILD_HOST_TOOLS)

if(NOT CMAKE_CROSSCOMPILING)
    return()
endif()

if(KLOVO_HOST_TOOLS)
    set(KLOVO_HOST_DRAWPICTURES ${KLOVO_HOST_TOOLS}/drawpictures)
    set(KLOVO_HOST_LAYOUT ${KLOVO_HOST_TOOLS}/klovo_layout)
    set(KLOVO_HOST_TOOLS_TARGET "")
    return()
endif()

include(ExternalProject)
set(klovo_host_dir ${PROJECT_BINARY_DIR}/host-tools)
set(KLOVO_HOST_DRAWPICTURES ${klovo_host_dir}/assets/drawpictures)
set(KLOVO_HOST_LAYOUT ${klovo_host_dir}/tests/outside/kit/klovo_layout)
set(klovo_host_targets drawpictures)
if(BUILD_TESTING OR KLOVO_OUTSIDE_KIT OR KLOVO_BENCH)
    list(APPEND klovo_host_targets klovo_layout)
endif()
# Under make, the outer make's job slots; otherwise CMake's own build.
if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(klovo_host_build $(MAKE) ${klovo_host_targets})
else()
    list(TRANSFORM klovo_host_targets PREPEND "--target;" OUTPUT_VARIABLE klovo_host_build)
    set(klovo_host_build ${CMAKE_COMMAND} --build ${klovo_host_dir} ${klovo_host_build})
endif()
# The build machine's compiler and Qt: nothing of the cross build's environment
# (its flags name the target's options, its pkg-config the target's libraries).
set(klovo_host_cmake ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS
                     --unset=LDFLAGS --unset=PKG_CONFIG --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH
                     --unset=PKG_CONFIG_SYSROOT_DIR --unset=CC --unset=CXX ${CMAKE_COMMAND})
set(KLOVO_HOST_CXX c++ CACHE STRING "Cross builds: the build machine's C++ compiler, for the host tools")
# The font options as this build has them (declared in assets/fonts/, later).
set(klovo_host_font_args)
foreach(option IN ITEMS KLOVO_BUNDLE_FONT KLOVO_LIBERATION_DIR)
    if(DEFINED ${option})
        list(APPEND klovo_host_font_args -D${option}=${${option}})
    endif()
endforeach()
ExternalProject_Add(klovo_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${klovo_host_dir}
    CMAKE_COMMAND ${klovo_host_cmake}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${KLOVO_HOST_CXX}
               -DBUILD_TESTING=OFF -DKLOVO_BUILD_HOST_TOOLS=ON
               ${klovo_host_font_args}
    BUILD_COMMAND ${klovo_host_build}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${KLOVO_HOST_DRAWPICTURES} ${KLOVO_HOST_LAYOUT}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
set(KLOVO_HOST_TOOLS_TARGET klovo_host_tools)
