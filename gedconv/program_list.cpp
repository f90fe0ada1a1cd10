/*
 * Lists the converters as JSON, one object a line, and finds the format name for each by going
 * backwards: formatReadBy tries the formats in turn until one has a rescue whose converter is the
 * command asked for.
 */
#include "gedconv/program_list.h"

#include "common/converters.h"
#include "gedconv/identification.h"
#include "gedconv/json_text.h"
#include "gedconv/rescue_job.h"

namespace gedconv {

std::optional<std::string_view> formatReadBy(std::string_view command) {
  // Every value of SourceFormat, of which kAmbiguous is the last.
  for (int value = 0; value <= static_cast<int>(SourceFormat::kAmbiguous); ++value) {
    const auto format = static_cast<SourceFormat>(value);
    std::optional<RescueFormat> rescue = rescueFormatOf(format);
    // A format without a rescue is passed over, and the command is compared exactly, case
    // included.
    if (rescue && converterCommand(*rescue) == command) return formatName(format);
  }
  return std::nullopt;
}

std::string programListJson() {
  std::string json;
  for (const ProgramDescription* converter : converters()) {
    json += "{\"command\":";
    appendJsonString(json, converter->command);
    json += ",\"name\":";
    appendJsonString(json, converter->name);
    json += ",\"format\":";
    std::optional<std::string_view> format = formatReadBy(converter->command);
    if (format) {
      appendJsonString(json, *format);
    } else {
      json += "null";
    }
    json += "}\n";
  }
  return json;
}

}  // namespace gedconv
