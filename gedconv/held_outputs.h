// A file system whose output files are committed by their owner here, not by
// the program that writes them: the program's commit only marks the file
// complete. So a converter's GEDCOM file and gedmodern's file made from it
// can come into being together (platform/output_pair.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace gedconv {

class HeldOutputs : public FileSystem {
 public:
  // `inner` must outlive this.
  explicit HeldOutputs(FileSystem& inner) : inner_(inner) {}

  std::unique_ptr<InputFile> openInput(std::string_view dosName) override {
    return inner_.openInput(dosName);
  }
  std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) override {
    return inner_.openInputIfPresent(dosName);
  }
  // One output at a time: a new one drops an earlier one not yet taken.
  std::unique_ptr<OutputFile> createOutput(std::string_view dosName) override;
  bool isInput(std::string_view dosName) override { return inner_.isInput(dosName); }

  // The last output whose writer committed it, still to be committed by the
  // caller; nullptr when the writer never committed it (it then removed
  // itself when the writer let it go).
  std::unique_ptr<OutputFile> takeCompleted();

 private:
  class Held;
  FileSystem& inner_;
  std::unique_ptr<OutputFile> completed_;
};

}  // namespace gedconv
