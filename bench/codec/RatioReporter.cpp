/*
 * Collects one time per benchmark while the normal console report is printed, then prints a table
 * comparing matching names. ReportRuns fills the map during the run and PrintRatios reads it
 * afterwards, so calling PrintRatios first would give only the header.
 */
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
            // The adjusted time is per iteration in the run's own unit, so dividing by the
            // multiplier gives seconds: 2.5 ms is 2.5 / 1e3 * 1e9 = 2500000 ns. Keying by run_name
            // keeps the "median" suffix out, so lookups by plain name work.
            m_NanosecondsByName[run.run_name.str()] = run.GetAdjustedRealTime() / multiplier * 1e9;
        }
    }
}

void RatioReporter::PrintRatios() const {
    std::printf("\n%-24s %10s %12s %10s %8s %10s %5s\n", "shape", "ours ns", "protobuf ns", "memcpy ns",
                "ours/pb", "ours/copy", "goal");
    const std::string ours = "Ours/";
    for (const auto& [name, nanoseconds] : m_NanosecondsByName) {
        if (name.rfind(ours, 0) != 0) {
            continue;
        }
        const std::string shape = name.substr(ours.size());
        const auto twin = m_NanosecondsByName.find("Protobuf/" + shape);
        const auto floor = m_NanosecondsByName.find("Memcpy/" + shape);
        // A benchmark filter can leave out a twin or the floor; such a shape gets no row.
        if (twin == m_NanosecondsByName.end() || floor == m_NanosecondsByName.end()) {
            continue;
        }
        // Below 1 means ours is faster: 600 ns against 1000 ns is 0.60 and meets the goal, 800 ns
        // is 0.80 and misses it.
        const double ratio = nanoseconds / twin->second;
        std::printf("%-24s %10.0f %12.0f %10.0f %8.2f %10.1f %5s\n", shape.c_str(), nanoseconds, twin->second,
                    floor->second, ratio, nanoseconds / floor->second, ratio <= kGoal ? "met" : "MISS");
    }
}
