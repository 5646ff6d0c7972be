// The reports by the names that --report takes, in their default order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

enum class ReportName { standings, teams, leaders, classes, histograms, contestants, teamSheets, awards };

inline constexpr std::array<ReportName, 8> everyReport{
    ReportName::standings,  ReportName::teams,       ReportName::leaders,    ReportName::classes,
    ReportName::histograms, ReportName::contestants, ReportName::teamSheets, ReportName::awards};

// "standings", "team-sheets".
std::string_view nameOf(ReportName name);

// The report's CSV file, "classes.csv"; none for a report with no CSV form.
std::string_view csvFileOf(ReportName name);

// The reports of a list such as "standings,teams", in its order, each once;
// none when a name is not one of them, which is then in unknown.
std::optional<std::vector<ReportName>> parseReportList(std::string_view list, std::string& unknown);

}  // namespace placings::contest
