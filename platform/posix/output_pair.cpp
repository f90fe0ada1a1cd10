#include "platform/output_pair.h"

#include <unistd.h>

#include "platform/posix/signal_cleanup.h"

namespace gedconv {

OutputPair::~OutputPair() {
  if (!firstCommitted_) return;
  SignalsHeld held;
  unlink(firstPath_.c_str());
  clearSignalFinishedFile();
}

void OutputPair::commitFirst(OutputFile& first, std::string_view firstPath) {
  firstPath_.assign(firstPath);
  SignalsHeld held;
  first.commit();
  // A path too long for the handler leaves the first file to an interrupt;
  // the destructor still takes it back.
  setSignalFinishedFile(firstPath_);
  firstCommitted_ = true;
}

void OutputPair::commitSecond(OutputFile& second) {
  SignalsHeld held;
  second.commit();
  clearSignalFinishedFile();
  firstCommitted_ = false;
}

}  // namespace gedconv
