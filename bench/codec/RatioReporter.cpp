#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the median stands for the benchmark; a single run stands for itself.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if ((single || median) && run.iterations > 0) {
            const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_NanosecondsByName[run.run_name.str()] = run.GetAdjustedRealTime() / multiplier * 1e9;
        }
    }
}

void RatioReporter::PrintRatios() const {
    std::printf("\n%-32s %12s %12s %10s\n", "shape", "ours ns", "protobuf ns", "ours/pb");
    const std::string ours = "Ours/";
    for (const auto& [name, nanoseconds] : m_NanosecondsByName) {
        if (name.rfind(ours, 0) != 0) {
            continue;
        }
        const std::string shape = name.substr(ours.size());
        const auto twin = m_NanosecondsByName.find("Protobuf/" + shape);
        if (twin == m_NanosecondsByName.end()) {
            continue;
        }
        std::printf("%-32s %12.0f %12.0f %10.2f\n", shape.c_str(), nanoseconds, twin->second,
                    nanoseconds / twin->second);
    }
}
