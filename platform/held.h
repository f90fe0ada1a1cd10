// A scope during which something is held back: `hold` runs at its start and
// `release` at its end. Scopes nest where the pair does.
#pragma once

namespace gedconv {

template <void (*hold)(), void (*release)()>
class Held {
 public:
  Held() { hold(); }
  ~Held() { release(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

}  // namespace gedconv
