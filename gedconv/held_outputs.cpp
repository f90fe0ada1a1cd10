#include "gedconv/held_outputs.h"

#include <utility>

namespace gedconv {

// Writes through to the real output; its commit hands the real output over
// to the file system instead of committing it.
class HeldOutputs::Held : public OutputFile {
 public:
  Held(std::unique_ptr<OutputFile> real, std::unique_ptr<OutputFile>& completed)
      : real_(std::move(real)), completed_(completed) {}
  void write(std::string_view bytes) override { real_->write(bytes); }
  size_t chunkSize() const override { return real_->chunkSize(); }
  void commit() override { completed_ = std::move(real_); }

 private:
  std::unique_ptr<OutputFile> real_;
  std::unique_ptr<OutputFile>& completed_;
};

std::unique_ptr<OutputFile> HeldOutputs::createOutput(std::string_view dosName) {
  completed_.reset();
  return std::make_unique<Held>(inner_.createOutput(dosName), completed_);
}

std::unique_ptr<OutputFile> HeldOutputs::takeCompleted() { return std::move(completed_); }

}  // namespace gedconv
