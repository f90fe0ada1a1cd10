// Two output files that belong together (a file and the file made from it):
// an interrupting signal or console event leaves both or neither.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace gedconv {

class OutputPair {
 public:
  OutputPair() = default;
  // Destroyed after commitFirst but before commitSecond: removes the first
  // file again.
  ~OutputPair();
  OutputPair(const OutputPair&) = delete;
  OutputPair& operator=(const OutputPair&) = delete;

  // Commits `first`, whose target is the host path `firstPath`; from then
  // on, until commitSecond, an interrupt removes it. A failure of the commit
  // passes through (the pair then holds nothing).
  void commitFirst(OutputFile& first, std::string_view firstPath);
  // Commits `second`; the interrupt and the destructor remove nothing any
  // more. Both steps are one for an interrupt. A failed commit passes
  // through; the first file is then removed by the destructor.
  void commitSecond(OutputFile& second);

 private:
  std::string firstPath_;
  bool firstCommitted_ = false;
};

}  // namespace gedconv
