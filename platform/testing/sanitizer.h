// Whether this build runs under AddressSanitizer, whose shadow memory and
// runtime take any limit on a process's size or its open files, so that
// the tests of such limits cannot hold there. The programs a test starts
// are built as the test is.
#pragma once

namespace gedconv::test {

constexpr bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

}  // namespace gedconv::test
