#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, keeping each benchmark's time per iteration (the median when repeated) so
// that a program can print its figures against their floors and goals after the run.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Nanoseconds per iteration of the benchmark of that name (its arguments included); 0 if none ran.
    double Nanoseconds(const std::string& name) const;

private:
    std::map<std::string, double> m_NanosecondsByName;
};
