#include "gedconv/rescue_plan.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

namespace gedconv {

namespace fs = std::filesystem;

namespace {

fs::path absoluteOf(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(path), error);
  if (error) absolute = fs::path(path);
  return absolute.lexically_normal();
}

// True when `path` is `folder` or lies below it.
bool isWithin(const fs::path& path, const fs::path& folder) {
  auto end = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first;
  // A folder path that ends in a separator has an empty last part.
  return end == folder.end() || (std::next(end) == folder.end() && end->empty());
}

// A part of a name as an output name can hold it: the bytes that the
// converters' names read as separators, drives, quotes or the end of an
// answer, and control bytes, become "_"; so do parts that name a folder
// above.
std::string safePart(const std::string& part) {
  if (part.empty() || part == "." || part == "..") return "_";
  std::string safe = part;
  for (char& c : safe) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || c == '\\' || c == '/' || c == ':' || c == '"' || c == '*' ||
        c == '?' || c == '<' || c == '>' || c == '|') {
      c = '_';
    }
  }
  return safe;
}

std::string foldedCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The name without its extension: "MUELLER.CRD" gives "MUELLER"; a name
// that is all extension (".CRD") or has none is kept.
std::string stemOf(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

// The folders (relative to the output folder) and the stem of the outputs
// of `path`, found under `argument`.
std::vector<std::string> outputParts(const fs::path& path, const fs::path& argument, bool isSet) {
  std::vector<std::string> parts;
  if (path != argument && isWithin(path, argument)) {
    for (const fs::path& part : path.lexically_relative(argument)) parts.push_back(part.string());
  } else {
    parts.push_back(path.filename().empty() ? path.parent_path().filename().string()
                                            : path.filename().string());
  }
  if (!isSet) parts.back() = stemOf(parts.back());
  for (std::string& part : parts) part = safePart(part);
  return parts;
}

// The entries of the output folders, by their names ignoring case, read
// once per folder.
class ExistingNames {
 public:
  // The name of the entry of `folder` that `name` stands for ignoring case,
  // else `name`.
  std::string nameIn(const fs::path& folder, const std::string& name) {
    auto [at, added] = folders_.try_emplace(folder.string());
    if (added) {
      std::error_code error;
      for (fs::directory_iterator it(folder, error), end; !error && it != end;
           it.increment(error)) {
        std::string entry = it->path().filename().string();
        // The first by bytes, as the converters' names take it.
        auto [existing, fresh] = at->second.try_emplace(foldedCase(entry), entry);
        if (!fresh && entry < existing->second) existing->second = entry;
      }
    }
    auto found = at->second.find(foldedCase(name));
    if (found == at->second.end()) return name;
    // Taken as written when it is there as written.
    std::error_code error;
    if (fs::exists(folder / name, error)) return name;
    return found->second;
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> folders_;
};

}  // namespace

std::vector<PlannedInput> planRescue(const std::vector<std::string>& arguments,
                                     const std::vector<Identification>& found,
                                     const PlanOptions& options) {
  const fs::path out = absoluteOf(options.out);
  std::vector<fs::path> bases;
  for (const std::string& argument : arguments) bases.push_back(absoluteOf(argument));

  std::set<std::string> planned;
  std::set<std::string> taken;  // output paths relative to `out`, ignoring case
  ExistingNames existing;
  std::vector<PlannedInput> plan;
  for (const Identification& identification : found) {
    const fs::path path = absoluteOf(identification.path);
    // Found again under another argument.
    if (!planned.insert(path.string()).second) continue;
    PlannedInput input;
    input.found = identification;
    input.format = identification.format;
    // Found in the output folder, as an earlier rescue's output would be;
    // named there on its own, it is told.
    if (isWithin(path, out)) {
      if (std::find(bases.begin(), bases.end(), path) == bases.end()) continue;
      input.skipped = "it lies in the output folder";
      plan.push_back(std::move(input));
      continue;
    }
    if ((input.format == SourceFormat::kUnknown || input.format == SourceFormat::kAmbiguous) &&
        options.as) {
      input.format = *options.as;
    }
    std::optional<RescueFormat> format = rescueFormatOf(input.format);
    if (!format) {
      input.skipped = identification.format == SourceFormat::kAmbiguous
                          ? "it may be more than one format; say which with --as"
                          : "it is none of the formats the converters read";
      plan.push_back(std::move(input));
      continue;
    }
    std::error_code error;
    const bool isFolder = fs::is_directory(path, error);
    if ((*format == RescueFormat::kArbolix) != isFolder) {
      input.skipped = isFolder ? "a folder is no card file" : "an Arbolix set is a folder";
      plan.push_back(std::move(input));
      continue;
    }

    // The argument it was found under: the first that holds it.
    fs::path base = path;
    for (const fs::path& candidate : bases) {
      if (isWithin(path, candidate)) {
        base = candidate;
        break;
      }
    }
    std::vector<std::string> parts = outputParts(path, base, isFolder);
    fs::path relativeFolder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) relativeFolder /= parts[i];
    const std::string stem = parts.back();
    std::string gedcomName;
    std::string modernName;
    for (int serial = 1;; ++serial) {
      std::string name = serial == 1 ? stem : stem + "-" + std::to_string(serial);
      gedcomName = name + ".GED";
      modernName = name + "-utf8.ged";
      std::string gedcomKey = foldedCase((relativeFolder / gedcomName).generic_string());
      std::string modernKey = foldedCase((relativeFolder / modernName).generic_string());
      if (taken.count(gedcomKey) == 0 && taken.count(modernKey) == 0) {
        taken.insert(gedcomKey);
        taken.insert(modernKey);
        break;
      }
    }
    const fs::path folder = (out / relativeFolder).lexically_normal();
    RescueJob job;
    job.format = *format;
    job.source = path.string();
    job.gedcom = (folder / existing.nameIn(folder, gedcomName)).string();
    job.modern = (folder / existing.nameIn(folder, modernName)).string();
    job.codePage = options.codePage;
    const fs::path shown = fs::path(options.out) / relativeFolder;
    input.outputs = {(shown / fs::path(job.gedcom).filename()).string(),
                     (shown / fs::path(job.modern).filename()).string()};
    input.job = std::move(job);
    plan.push_back(std::move(input));
  }
  return plan;
}

}  // namespace gedconv
