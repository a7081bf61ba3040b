#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The goals of a benchmark program, printed one per line after Google Benchmark's table:
//   goal NAME: RATIOx (limit LIMITx)   our time over that of the baseline measured in the same run
//   goal NAME: N MB (limit L MB)       memory
//   goal NAME: N% (limit L%)           share of one processor core
// Lower is better. A goal measured again (Google Benchmark may run a benchmark more than once) keeps
// the last figure.
namespace BenchGoals {

inline std::vector<std::pair<std::string, std::string>> &lines()
{
    static std::vector<std::pair<std::string, std::string>> goals;
    return goals;
}

inline void record(const std::string &name, const std::string &figures)
{
    for (auto &goal : lines()) {
        if (goal.first == name) {
            goal.second = figures;
            return;
        }
    }
    lines().emplace_back(name, figures);
}

inline std::string format(const char *pattern, double value, double limit)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value, limit);
    return text;
}

inline void ratio(const std::string &name, double ratio, double limit)
{
    record(name, format("%.2fx (limit %gx)", ratio, limit));
}

inline void megabytes(const std::string &name, double megabytes, double limit)
{
    record(name, format("%.0f MB (limit %.0f MB)", megabytes, limit));
}

inline void percent(const std::string &name, double percent, double limit)
{
    record(name, format("%.2f%% (limit %g%%)", percent, limit));
}

inline void print()
{
    for (const auto &[name, figures] : lines())
        std::printf("goal %s: %s\n", name.c_str(), figures.c_str());
    std::fflush(stdout);
}

} // namespace BenchGoals
