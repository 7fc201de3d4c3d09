#pragma once

// The figures the benchmark processes hand to the driver: one "name=value" line each on stdout.
// Plain C++, so the driver, which starts the measured processes, carries no toolkit of its own.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace orvalin::bench {

using Figures = std::map<std::string, double>;

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

inline void emitFigures(const Figures& figures)
{
    for (const auto& [name, value] : figures)
        std::printf("%s=%.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

inline Figures parseFigures(const std::string& text)
{
    Figures figures;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0)
            figures[line.substr(0, eq)] = std::strtod(line.c_str() + eq + 1, nullptr);
        start = end + 1;
    }
    return figures;
}

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "orvalin benchmark: %s\n", what);
    std::exit(2);
}

inline int countArgument(int argc, char** argv, int index, int fallback)
{
    return index < argc ? std::max(1, std::atoi(argv[index])) : fallback;
}

} // namespace orvalin::bench
