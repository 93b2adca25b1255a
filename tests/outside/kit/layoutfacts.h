// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// The layout facts' reader for C++ programs (the benchmark's probes): plain C++,
// as they link no Qt. One "NAME numbers..." line per fact; '#' starts a comment.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace layoutfacts {

// The numbers of the fact NAME in the file at PATH; none if the file or the
// fact is missing, or if the fact's line holds anything but whole numbers.
inline std::optional<std::vector<int>> read(const std::string& path, const std::string& name)
{
    std::ifstream facts(path);
    std::string line;
    while (std::getline(facts, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first) || first != name)
            continue;
        std::vector<int> numbers;
        int number = 0;
        while (words >> number)
            numbers.push_back(number);
        if (!words.eof() || numbers.empty())
            return std::nullopt;
        return numbers;
    }
    return std::nullopt;
}

} // namespace layoutfacts
