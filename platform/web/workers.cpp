// The web edition starts no processes: a page has none, and Node's runtime
// for the programs none that can run this program again.
#include "platform/workers.h"

#include <stdexcept>

namespace gedconv {

struct Workers::Host {};

Workers::Workers() = default;
Workers::~Workers() = default;

int Workers::start(const std::vector<std::string>&) {
  throw std::runtime_error("no worker process can be started here");
}

WorkerEnd Workers::waitForOne() { throw std::runtime_error("no worker process runs here"); }

int Workers::running() const { return 0; }

bool workersCanStart() { return false; }

int processorCount() { return 1; }

}  // namespace gedconv
