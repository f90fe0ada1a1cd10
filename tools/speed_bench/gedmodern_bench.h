// The gedmodern mode of speed_bench: gedmodern side by side with the least
// its job can cost, on the converters' largest outputs and on 1 GiB.
#pragma once

namespace gedconv {

// Prints one row per input, as speed_bench does for the converters;
// `pairs` runs of each. Returns the exit code of speed_bench.
int benchGedmodern(int pairs);

}  // namespace gedconv
