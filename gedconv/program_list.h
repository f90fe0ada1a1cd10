// The converters of this build as the web page offers them, each with the
// name the identification gives the files it reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

// The identification's name of the files that the converter `command`
// reads ("stirpex" for "stxged"), or nullopt when it tells them apart from
// no others.
std::optional<std::string_view> formatReadBy(std::string_view command);

// One JSON object per converter, in the order of the build's list, each on
// a line of its own: {"command":"stxged","name":"Stirpex","format":"stirpex"},
// format null when formatReadBy gives none.
std::string programListJson();

}  // namespace gedconv
