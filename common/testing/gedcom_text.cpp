/*
 * Builds and takes apart GEDCOM text so that tests can compare it with readable lines. The joining
 * functions put CR LF after the last line too, which is what the splitter demands, so joined lines
 * come back unchanged when none holds a CR or LF. The last function runs a callback against a
 * writer on an in-memory file system and returns the resulting text.
 */
#include "common/testing/gedcom_text.h"

#include <stdexcept>

#include "platform/testing/memory_file_system.h"

namespace gedconv::test {

std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> crlfLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) throw std::runtime_error("a line does not end with CR LF");
    std::string line(bytes.substr(0, end));
    // The search stops at the first CR LF, so a stray CR or LF before it is still in the line:
    // "a\nb\r\n" throws.
    if (line.find_first_of("\r\n") != std::string::npos) {
      throw std::runtime_error("a lone CR or LF inside the line '" + line + "'");
    }
    lines.push_back(std::move(line));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

std::string recordOf(const std::string& gedcom, const std::string& id) {
  size_t start = gedcom.find("0 " + id + " ");
  if (start == std::string::npos) return {};
  // In "0 @I1@ INDI\r\n0 TRLR\r\n" the match is at 11, and adding 2 keeps the record's own CR LF,
  // 13 bytes in all.
  size_t end = gedcom.find("\r\n0 ", start);
  return gedcom.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

std::string gedcomLinesOf(const std::function<void(GedcomWriter&)>& write) {
  MemoryFileSystem fileSystem;
  GedcomWriter writer;
  writer.create(fileSystem, "T.GED");
  write(writer);
  writer.close();
  return fileSystem.file("T.GED").value_or("(no file)");
}

}  // namespace gedconv::test
