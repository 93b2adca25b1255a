// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <array>
#include <cstddef>

class QString;

// The one policy for programming faults: the program stops at once with a message
// that names the fault, in every build type. Nothing throws, so no exception can
// cross Qt's event loop. Normal play never gets here.
[[noreturn]] void programmingFault(const QString& what);
[[noreturn]] void noSuchControl(const char* arrayName, int index);

// Where arrayName(index) sits in a control array of size elements whose first
// index is first; an index outside it is a programming fault.
inline std::size_t controlIndex(std::size_t size, const char* arrayName, int index, int first = 0)
{
    const int offset = index - first;
    if (offset < 0 || offset >= static_cast<int>(size))
        noSuchControl(arrayName, index);
    return static_cast<std::size_t>(offset);
}

template <typename Control, std::size_t size>
Control* controlAt(const std::array<Control*, size>& controls, const char* arrayName, int index,
                   int first = 0)
{
    return controls[controlIndex(size, arrayName, index, first)];
}
