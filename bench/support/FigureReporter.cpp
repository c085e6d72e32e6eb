/*
 * Prints the runs as usual, then stores one time per benchmark name for lookup after the run.
 */
#include "FigureReporter.h"

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if ((single || median) && run.iterations > 0 && !run.error_occurred) {
            const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Dividing by the unit's multiplier gives seconds: 2.5 ms is 2.5 / 1e3 * 1e9 =
            // 2,500,000 ns. A later run of the same name overwrites the figure.
            m_NanosecondsByName[run.run_name.str()] = run.GetAdjustedRealTime() / multiplier * 1e9;
        }
    }
}

double FigureReporter::Nanoseconds(const std::string& name) const {
    const auto found = m_NanosecondsByName.find(name);
    return found == m_NanosecondsByName.end() ? 0 : found->second;
}
