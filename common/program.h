// The three programs of the suite; the dialogue's texts depend on which runs.
#pragma once

namespace gedconv {

enum class Program { kStxged, kCogged, kArbged };

}  // namespace gedconv
