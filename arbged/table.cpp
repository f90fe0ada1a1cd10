#include "arbged/table.h"

#include <new>

#include "platform/run_end.h"

namespace gedconv {

namespace {

int16_t* zeroedElements(size_t count) {
  void* elements = std::calloc(count, sizeof(int16_t));
  if (elements == nullptr) throw std::bad_alloc();
  return static_cast<int16_t*>(elements);
}

}  // namespace

Table::Table(int64_t rows, int64_t columns)
    : rows_(rows),
      columns_(columns),
      elements_(zeroedElements(static_cast<size_t>((rows + 1) * (columns + 1)))) {}

void Table::outOfRange() { fail(Failure::kSubscriptOutOfRange); }

}  // namespace gedconv
