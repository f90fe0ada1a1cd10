// The host's file calls as on a host that makes no unnamed files: the output
// file is created under its temporary name from the start, so a test can see
// that name come and go.
#pragma once

#include <cerrno>
#include <string>

#include "platform/testing/forwarding_file_calls.h"

namespace gedconv::test {

class NamedFileCalls : public ForwardingFileCalls {
 public:
  int createUnnamed(const std::string&, FileHandle*) override { return EOPNOTSUPP; }
};

}  // namespace gedconv::test
