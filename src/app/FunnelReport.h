#pragma once
// `haulpark --report [DIR]`: the analytics funnel of a data folder. Reads every events file
// there (analytics-events*.jsonl), counts per level the sessions that started it, completed it
// and left it unfinished, and the drop-off from the main menu to the first level; prints that
// as a table and writes the same as an SVG bar chart, DIR/funnel.svg.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

struct FunnelLevel {
  int level = 0;
  int started = 0;    // sessions that started it
  int completed = 0;  // of those, the sessions that completed it
  int left() const { return started - completed; }
};

struct Funnel {
  int sessions = 0;
  int events = 0;
  int malformedLines = 0;
  int menuSessions = 0;             // sessions that reached the main menu
  int menuToFirstLevel = 0;         // of those, the sessions that started level 1
  std::vector<FunnelLevel> levels;  // 1 to the highest level seen
  std::vector<std::filesystem::path> files;
};

// Never throws; a folder without events files gives an empty funnel.
Funnel ReadFunnel(const std::filesystem::path& folder);
std::string FunnelTable(const Funnel& funnel);
std::string FunnelSvg(const Funnel& funnel);

// Prints the table to `out` and writes folder/funnel.svg; returns the exit code (1 when there
// are no events to report, 2 when the chart cannot be written).
int RunFunnelReport(const std::filesystem::path& folder, std::FILE* out, std::FILE* err);

}  // namespace app
