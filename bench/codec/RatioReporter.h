#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, then the time of each of our benchmarks over its protobuf twin and its floor.
// Twins are named "Ours/X", "Protobuf/X" and "Memcpy/X" (the floor).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Ours over protobuf, for every shape and direction.
    static constexpr double kGoal = 0.7;

    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintRatios() const;

private:
    std::map<std::string, double> m_NanosecondsByName;
};
