#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, then the time of each of our benchmarks over its protobuf twin.
// Twins are named "Ours/X" and "Protobuf/X".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintRatios() const;

private:
    std::map<std::string, double> m_NanosecondsByName;
};
