/*
 * Reads the recorded analytics events of a folder and reports how many sessions started and
 * completed each level. ReadFunnel gathers the event names per session and then counts sessions,
 * not events, so repeating a level does not inflate the numbers. The resulting Funnel is the only
 * input of the text table and the SVG chart, which therefore agree. RunFunnelReport ties the steps
 * together, printing the table before it writes the chart into the same folder.
 */
#include "app/FunnelReport.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

namespace app {
namespace {

// Limits the rows as well: a stray level of 5000 in the data would otherwise add thousands of them
// to the table and chart.
constexpr int kMaxLevel = 999;  // level numbers beyond this are not levels of the game

// The distinct event names of one session; being a set, it keeps a name once however often it
// occurs.
struct Session {
  std::set<std::string> names;
};

// Needs both the prefix and the extension: "analytics-events-2.jsonl" matches,
// "analytics-events.txt" does not.
bool IsEventsFile(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  return name.rfind("analytics-events", 0) == 0 && path.extension() == ".jsonl";
}

// Rounds to the nearest whole percent: 2 of 3 is 66.67, plus 0.5 is 67.17, cut to 67. An empty
// whole gives 0 instead of a division by zero.
int Percent(int part, int whole) {
  return whole > 0 ? static_cast<int>(100.0 * part / whole + 0.5) : 0;
}

// Works character by character in one pass, so the '&' of an entity just written is not escaped
// again.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

Funnel ReadFunnel(const std::filesystem::path& folder) {
  Funnel funnel;
  // With an error code, a folder that cannot be opened yields no entries instead of an exception;
  // the file list stays empty and RunFunnelReport reports it.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && IsEventsFile(entry.path())) funnel.files.push_back(entry.path());
  // Directory order is unspecified; sorting makes runs repeatable.
  std::sort(funnel.files.begin(), funnel.files.end());

  std::map<std::string, Session> sessions;
  int highest = 0;
  for (const auto& file : funnel.files) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      // The last argument turns exceptions off: bad JSON gives a discarded value, which is not an
      // object and so counts as malformed below.
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_object() || !event.contains("session") || !event["session"].is_string() ||
          !event.contains("name") || !event["name"].is_string()) {
        ++funnel.malformedLines;
        continue;
      }
      ++funnel.events;
      // Sessions are keyed by id across all files, so one that continues in a second file is still
      // counted once.
      sessions[event["session"].get<std::string>()].names.insert(event["name"].get<std::string>());
      if (event.contains("level") && event["level"].is_number_integer()) {
        const auto level = event["level"].get<long long>();
        // Any event with a level in range raises the highest level, whatever its name. An event
        // with an unusable level still counts as an event.
        if (level >= 1 && level <= kMaxLevel) highest = std::max(highest, static_cast<int>(level));
      }
    }
  }

  funnel.sessions = static_cast<int>(sessions.size());
  // Makes a row for each level up to the highest, including those nobody started: a highest level
  // of 3 gives rows 1, 2 and 3.
  for (int level = 1; level <= highest; ++level) funnel.levels.push_back({level, 0, 0});
  for (const auto& [id, session] : sessions) {
    const auto has = [&](const std::string& name) { return session.names.count(name) > 0; };
    const bool menu = has("MainMenuPanelActive") || has("GameStarted");
    if (menu) {
      ++funnel.menuSessions;
      // Counted only inside the menu branch, so it cannot exceed menuSessions and the drop-off
      // computed later is not negative.
      if (has("Level1Started")) ++funnel.menuToFirstLevel;
    }
    for (auto& level : funnel.levels) {
      // Whole names are looked up, so "Level1Started" is not confused with "Level10Started".
      const std::string prefix = "Level" + std::to_string(level.level);
      // A completion counts only in a session that also started the level, which keeps completed
      // at or below started and the rate at or below 100%.
      if (!has(prefix + "Started")) continue;
      ++level.started;
      if (has(prefix + "Completed")) ++level.completed;
    }
  }
  return funnel;
}

std::string FunnelTable(const Funnel& funnel) {
  std::ostringstream out;
  out << "Analytics funnel: " << funnel.sessions << " sessions, " << funnel.events << " events";
  if (funnel.malformedLines > 0)
    out << " (" << funnel.malformedLines << " malformed lines skipped)";
  out << "\n\n";
  char row[128];
  std::snprintf(row, sizeof row, "%5s  %8s  %9s  %5s  %10s\n", "level", "started", "completed",
                "left", "completion");
  out << row;
  for (const auto& level : funnel.levels) {
    // The widths repeat those of the heading; the last column is 9 digits plus the percent sign to
    // match its 10.
    std::snprintf(row, sizeof row, "%5d  %8d  %9d  %5d  %9d%%\n", level.level, level.started,
                  level.completed, level.left(), Percent(level.completed, level.started));
    out << row;
  }
  const int dropped = funnel.menuSessions - funnel.menuToFirstLevel;
  out << "\nMain menu to level 1: " << funnel.menuSessions << " sessions reached the main menu, "
      << funnel.menuToFirstLevel << " started level 1, " << dropped << " dropped off ("
      << Percent(dropped, funnel.menuSessions) << "%)\n";
  return out.str();
}

std::string FunnelSvg(const Funnel& funnel) {
  const int levels = std::max<int>(1, static_cast<int>(funnel.levels.size()));
  const int slot = 44, left = 70, top = 70, height = 300;
  // 14 levels need 70 + 14 * 44 + 40 = 726 pixels; 13 need only 682 and get the minimum of 720.
  const int width = std::max(720, left + levels * slot + 40);  // room for the notes
  // Starts at 1 so that the scaling below does not divide by zero when no level was started.
  int most = 1;
  for (const auto& level : funnel.levels) most = std::max(most, level.started);
  // Scales so that the highest started count fills the 300 pixels; whole-number division rounds
  // down, so 3 of 7 gives 128.
  const auto barHeight = [&](int count) { return count * height / most; };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
      << top + height + 90 << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << left << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">"
      << "Level funnel: " << funnel.sessions << " sessions</text>\n"
      << "<rect x=\"" << left << "\" y=\"40\" width=\"12\" height=\"12\" fill=\"#3b7dd8\"/>"
      << "<text x=\"" << left + 18 << "\" y=\"51\">started</text>\n"
      << "<rect x=\"" << left + 90 << "\" y=\"40\" width=\"12\" height=\"12\" fill=\"#3aa655\"/>"
      << "<text x=\"" << left + 108 << "\" y=\"51\">completed</text>\n";
  // Axis with the highest count.
  svg << "<line x1=\"" << left - 6 << "\" y1=\"" << top + height << "\" x2=\"" << width - 20
      << "\" y2=\"" << top + height << "\" stroke=\"#444\"/>\n"
      << "<line x1=\"" << left - 6 << "\" y1=\"" << top << "\" x2=\"" << left - 6 << "\" y2=\""
      << top + height << "\" stroke=\"#444\"/>\n"
      << "<text x=\"" << left - 10 << "\" y=\"" << top + 4 << "\" text-anchor=\"end\">" << most
      << "</text>\n<text x=\"" << left - 10 << "\" y=\"" << top + height
      << "\" text-anchor=\"end\">0</text>\n";
  for (std::size_t i = 0; i < funnel.levels.size(); ++i) {
    const FunnelLevel& level = funnel.levels[i];
    // Two bars of 18 with a gap of 1 take 37 of the slot's 44 pixels, leaving 7 before the next
    // level. SVG's y grows downwards, so a bar starts at the axis minus its height.
    const int x = left + static_cast<int>(i) * slot;
    const int started = barHeight(level.started), completed = barHeight(level.completed);
    svg << "<rect x=\"" << x << "\" y=\"" << top + height - started << "\" width=\"18\" height=\""
        << started << "\" fill=\"#3b7dd8\"><title>level " << level.level << ": " << level.started
        << " started</title></rect>\n"
        << "<rect x=\"" << x + 19 << "\" y=\"" << top + height - completed
        << "\" width=\"18\" height=\"" << completed << "\" fill=\"#3aa655\"><title>level "
        << level.level << ": " << level.completed << " completed</title></rect>\n"
        << "<text x=\"" << x + 18 << "\" y=\"" << top + height + 16 << "\" text-anchor=\"middle\">"
        << level.level << "</text>\n";
  }
  const int dropped = funnel.menuSessions - funnel.menuToFirstLevel;
  std::ostringstream note;
  note << "Main menu to level 1: " << funnel.menuSessions << " reached the menu, "
       << funnel.menuToFirstLevel << " started level 1, " << dropped << " dropped off ("
       << Percent(dropped, funnel.menuSessions) << "%)";
  svg << "<text x=\"" << left << "\" y=\"" << top + height + 40 << "\">level</text>\n"
      << "<text x=\"" << left << "\" y=\"" << top + height + 70 << "\">" << XmlEscaped(note.str())
      << "</text>\n</svg>\n";
  return svg.str();
}

// Returns 0 when done, 1 when there is no events file and 2 when the chart cannot be written.
int RunFunnelReport(const std::filesystem::path& folder, std::FILE* out, std::FILE* err) {
  const Funnel funnel = ReadFunnel(folder);
  // Tests for files, not events: a file without a usable line still gives a report, with zeros.
  if (funnel.files.empty()) {
    std::fprintf(err, "haulpark: no analytics events file (analytics-events*.jsonl) in %s\n",
                 folder.c_str());
    return 1;
  }
  const std::string table = FunnelTable(funnel);
  std::fputs(table.c_str(), out);
  const auto chart = folder / "funnel.svg";
  std::ofstream svg(chart);
  svg << FunnelSvg(funnel);
  // A failed open leaves the stream in a failed state, so this one test covers opening and
  // writing. The table has already been printed by then.
  if (!svg.flush()) {
    std::fprintf(err, "haulpark: cannot write %s\n", chart.c_str());
    return 2;
  }
  std::fprintf(out, "\nChart: %s\n", chart.c_str());
  return 0;
}

}  // namespace app
