/*
 * Turns the finished rows of a rescue into a text table, a JSON document and an exit code. The
 * table is built in two passes, because the column widths are known only once the cells of all
 * rows exist; lists of problems and of inputs not rescued follow it, then the totals. Both texts
 * keep the order of the rows and share the status names, and the JSON carries the exit code worked
 * out from the same rows. The functions only read the rows, so they can be called in any order.
 */
#include "gedconv/rescue_report.h"

#include <algorithm>

#include "gedconv/json_text.h"

namespace gedconv {

namespace {

std::string_view statusName(RescueRow::Status status) {
  switch (status) {
    case RescueRow::Status::kRescued:
      return "rescued";
    case RescueRow::Status::kFailed:
      return "failed";
    case RescueRow::Status::kSkipped:
      return "skipped";
  }
  return "";
}

// A count that is not known shows as "-", which keeps it apart from a count of 0.
std::string numberText(const std::optional<int64_t>& number) {
  return number ? std::to_string(*number) : "-";
}

// Pads each cell but the last to its column's width plus two blanks: a cell of 5 in a column of 8
// gets 8 - 5 + 2 = 5 blanks. A width must not be less than its cell's size, or the unsigned
// subtraction could wrap round.
void addColumns(std::string& text, const std::vector<std::string>& cells,
                const std::vector<size_t>& widths) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    line += cells[i];
    if (i + 1 < cells.size()) line.append(widths[i] - cells[i].size() + 2, ' ');
  }
  text += line + "\n";
}

}  // namespace

// One problem in a rescued row is enough to miss kRescueAllWell, and so is a run without rows.
int rescueExitCode(const std::vector<RescueRow>& rows) {
  if (rows.empty()) return kRescueNotAllWell;
  for (const RescueRow& row : rows) {
    if (row.status != RescueRow::Status::kRescued || !row.problems.empty()) {
      return kRescueNotAllWell;
    }
  }
  return kRescueAllWell;
}

std::string rescueTable(const std::vector<RescueRow>& rows) {
  std::vector<std::vector<std::string>> table;
  table.push_back({"input", "format", "persons", "families", "problems", "outputs"});
  int rescued = 0;
  int failed = 0;
  int skipped = 0;
  int64_t persons = 0;
  for (const RescueRow& row : rows) {
    std::string outputs;
    for (const std::string& output : row.outputs) outputs += (outputs.empty() ? "" : " ") + output;
    // The status takes the place of the file names, even if the row lists some.
    if (row.status != RescueRow::Status::kRescued) outputs = std::string(statusName(row.status));
    table.push_back(
        {row.input, std::string(formatName(row.format)), numberText(row.persons),
         numberText(row.families),
         row.status == RescueRow::Status::kRescued ? std::to_string(row.problems.size()) : "-",
         outputs});
    if (row.status == RescueRow::Status::kRescued) {
      ++rescued;
      // The total covers rescued rows only; one without a count adds 0.
      persons += row.persons.value_or(0);
    } else if (row.status == RescueRow::Status::kFailed) {
      ++failed;
    } else {
      ++skipped;
    }
  }
  // Every row has the header's six cells, so the header gives the number of columns.
  std::vector<size_t> widths(table.front().size(), 0);
  for (const auto& cells : table) {
    for (size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
  }
  std::string text;
  for (const auto& cells : table) addColumns(text, cells, widths);

  for (const RescueRow& row : rows) {
    // The status is not asked here: a failed row with problems is listed now and again under "Not
    // rescued".
    if (row.problems.empty()) continue;
    text += "\nProblems in " + row.input + ":\n";
    for (const std::string& problem : row.problems) text += "  " + problem + "\n";
  }
  bool headed = false;
  for (const RescueRow& row : rows) {
    if (row.status == RescueRow::Status::kRescued) continue;
    // The heading is written before the first such row, so it is absent when every input was
    // rescued.
    if (!headed) text += "\nNot rescued:\n";
    headed = true;
    text += "  " + row.input + ": " + row.message + "\n";
  }
  text += "\n" + std::to_string(rescued) + " rescued (" + std::to_string(persons) + " persons), " +
          std::to_string(failed) + " failed, " + std::to_string(skipped) + " skipped\n";
  return text;
}

std::string rescueJson(const std::vector<RescueRow>& rows) {
  // A missing count is null here, where the table has "-".
  auto number = [](const std::optional<int64_t>& n) {
    return n ? std::to_string(*n) : std::string("null");
  };
  auto texts = [](const std::vector<std::string>& items) {
    std::string list = "[";
    for (size_t i = 0; i < items.size(); ++i) list += (i ? ", " : "") + jsonString(items[i]);
    return list + "]";
  };
  std::string json = "{\"inputs\": [";
  for (size_t i = 0; i < rows.size(); ++i) {
    const RescueRow& row = rows[i];
    json += i ? ",\n  " : "\n  ";
    json += "{\"input\": " + jsonString(row.input);
    json += ", \"format\": " + jsonString(formatName(row.format));
    json += ", \"status\": " + jsonString(statusName(row.status));
    json += ", \"persons\": " + number(row.persons);
    json += ", \"families\": " + number(row.families);
    json += ", \"problems\": " + texts(row.problems);
    json += ", \"outputs\": " + texts(row.outputs);
    // An empty message is written as null without quotes, not as an empty string.
    json += ", \"message\": " + (row.message.empty() ? "null" : jsonString(row.message)) + "}";
  }
  // Without rows the list closes at once as "[]"; otherwise the bracket stands on a line of its
  // own after the last input.
  json += rows.empty() ? "]" : "\n]";
  json += ", \"exit_code\": " + std::to_string(rescueExitCode(rows)) + "}\n";
  return json;
}

}  // namespace gedconv
