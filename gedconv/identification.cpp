/*
 * Gives each format its fixed lower-case word; the switch has no default, so a value outside the
 * enumerators also yields "unknown".
 */
#include "gedconv/identification.h"

namespace gedconv {

std::string_view formatName(SourceFormat format) {
  switch (format) {
    case SourceFormat::kStirpex:
      return "stirpex";
    case SourceFormat::kCognata:
      return "cognata";
    case SourceFormat::kArbolix:
      return "arbolix";
    case SourceFormat::kAmbiguous:
      return "ambiguous";
    case SourceFormat::kUnknown:
      break;
  }
  return "unknown";
}

}  // namespace gedconv
