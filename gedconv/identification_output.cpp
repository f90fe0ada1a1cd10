/*
 * Turns one Identification into a line of plain text or into a JSON object on one line. Both JSON
 * forms start from jsonKeys, which leaves the object open so that the page's form can add its keys
 * before the brace.
 */
#include "gedconv/identification_output.h"

#include "gedconv/json_text.h"

namespace gedconv {

std::string identificationLine(const Identification& result) {
  return result.path + ": " + result.summary + " (" + result.reason + ")\n";
}

namespace {

// The four keys of identificationJson, without the closing brace.
std::string jsonKeys(const Identification& result) {
  std::string out = "{\"path\":";
  appendJsonString(out, result.path);
  out += ",\"format\":";
  appendJsonString(out, std::string(formatName(result.format)));
  out += ",\"persons\":";
  // An absent count becomes null, while a count of zero is written as 0.
  out += result.persons ? std::to_string(*result.persons) : "null";
  out += ",\"reason\":";
  appendJsonString(out, result.reason);
  return out;
}

}  // namespace

std::string identificationJson(const Identification& result) { return jsonKeys(result) + "}\n"; }

std::string identificationPageJson(const Identification& result) {
  std::string out = jsonKeys(result);
  out += ",\"summary\":";
  appendJsonString(out, result.summary);
  out += ",\"families\":";
  out += result.families ? std::to_string(*result.families) : "null";
  out += "}\n";
  return out;
}

}  // namespace gedconv
