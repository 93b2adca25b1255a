# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The suite's tiers. Each is a CTest label, so that a packager picks them by
# choice (`ctest -L offscreen`, `ctest -LE 'wayland|desktop|monkey'`), and each
# names what every test of it needs beyond the build dependencies. A test whose
# need is missing prints "SKIPPED: <reason>" and exits 77 (tests/needs.sh),
# which CTest counts as skipped, not failed; `make test` installs all of them
# (tools/deps.sh test) and skips nothing.
#
#   offscreen  no display at all: the Qt Test programs on Qt's offscreen
#              platform, and the checks of sources and files
#   x11        on a bare private Xvfb with no window manager
#   wayland    under a private headless Weston (mutter where Weston is 14)
#   desktop    under a window manager (openbox, mutter, KWin) on a private X server
#   monkey     the monkey: random input to the real program under openbox
#   outside    the real program driven from outside on a private Xvfb; also
#              the label of every run in tests/outside/ beside its own tier's
#
# A need is KIND:WHAT=PACKAGE, as tests/needs.sh reads it; a test adds its own
# with NEEDS.
set(KLOVO_TIERS offscreen x11 wayland desktop monkey outside)

set(klovo_platforms ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms)
# Every private X server comes from the kit's privatex.py (tests/outside/kit), run by
# Debian's python3.
set(klovo_private_x program:/usr/bin/python3=python3 program:Xvfb=xvfb
                    file:${klovo_platforms}/libqxcb.so=qt6-qpa-plugins)
set(KLOVO_TIER_NEEDS_offscreen "")
set(KLOVO_TIER_NEEDS_x11 ${klovo_private_x})
# Qt's wayland platform plugin: libqwayland-generic.so up to Qt 6.8, libqwayland.so
# in later releases (Debian unstable's 6.11).
set(klovo_wayland_plugin ${klovo_platforms}/libqwayland.so)
if(NOT EXISTS ${klovo_wayland_plugin})
    set(klovo_wayland_plugin ${klovo_platforms}/libqwayland-generic.so)
endif()
set(KLOVO_TIER_NEEDS_wayland program:weston=weston file:${klovo_wayland_plugin}=qt6-wayland)
set(KLOVO_TIER_NEEDS_desktop ${klovo_private_x} python:Xlib=python3-xlib)
set(KLOVO_TIER_NEEDS_monkey ${klovo_private_x} program:openbox=openbox python:Xlib=python3-xlib)
set(KLOVO_TIER_NEEDS_outside ${klovo_private_x} program:xdotool=xdotool)
# What a tier's tests run with, before what a test adds.
set(KLOVO_TIER_ENVIRONMENT_offscreen QT_QPA_PLATFORM=offscreen)

# Time limits are written for this machine's speed; a slower one (an emulated
# architecture: about nine times slower) multiplies them all.
# A build configured under the emulator itself takes that by default
# (tools/emulated.sh succeeds there).
execute_process(COMMAND sh ${PROJECT_SOURCE_DIR}/tools/emulated.sh OUTPUT_QUIET ERROR_QUIET
                RESULT_VARIABLE klovo_emulated_status)
if(klovo_emulated_status EQUAL 0)
    set(klovo_timeout_scale 10)
else()
    set(klovo_timeout_scale 1)
endif()
set(KLOVO_TIMEOUT_SCALE ${klovo_timeout_scale} CACHE STRING
    "Multiplies every test's time limit (a whole number; 10 where the build runs emulated)")

# klovo_test(NAME TIER tier COMMAND command... [NEEDS need...]
#            [ENVIRONMENT VAR=value...] [TIMEOUT seconds] [LABELS label...])
# A test of a tier: its label, its skip when a need is missing, its time limit.
function(klovo_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIER;TIMEOUT" "COMMAND;NEEDS;ENVIRONMENT;LABELS")
    if(NOT arg_TIER IN_LIST KLOVO_TIERS)
        message(FATAL_ERROR "klovo_test(${name}): TIER must be one of ${KLOVO_TIERS}")
    endif()
    if(NOT arg_COMMAND)
        message(FATAL_ERROR "klovo_test(${name}): no COMMAND")
    endif()
    set(needs ${KLOVO_TIER_NEEDS_${arg_TIER}} ${arg_NEEDS})
    if(needs)
        add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/tests/needs.sh ${needs} -- ${arg_COMMAND})
    else()
        add_test(NAME ${name} COMMAND ${arg_COMMAND})
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()
    math(EXPR timeout "${arg_TIMEOUT} * ${KLOVO_TIMEOUT_SCALE}")
    set_tests_properties(${name} PROPERTIES LABELS "${arg_TIER};${arg_LABELS}" SKIP_RETURN_CODE 77
                                            TIMEOUT ${timeout})
    # The tier's first: a variable the test sets again is the test's.
    set(environment ${KLOVO_TIER_ENVIRONMENT_${arg_TIER}} ${arg_ENVIRONMENT})
    if(environment)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()

# klovo_skipped_test(NAME TIER tier REASON text)
# A test that this configuration cannot run (its tool was missing when the build
# was configured, and the build depends on what it found): the run says why.
function(klovo_skipped_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIER;REASON" "")
    klovo_test(${name} TIER ${arg_TIER} TIMEOUT 10
               COMMAND sh -c [=[echo "SKIPPED: $0"; exit 77]=] "${arg_REASON}")
endfunction()
