#pragma once
// Test support: a window that records what happens to it.

#include <functional>
#include <string>
#include <vector>

#include "tui/window.h"

namespace quillon {

// Appends "<name>:<event>" to a shared log for paint, messages and its
// destruction; answers messages through an optional handler (default:
// declines everything, so messages climb to the containers).
class ProbeWindow : public Window {
 public:
  using Handler = std::function<bool(ProbeWindow&, Msg&)>;

  ProbeWindow(std::string name, std::vector<std::string>* log, WinContainer* parent,
              int16_t rows = 3, int16_t columns = 10, int16_t top = 0, int16_t left = 0)
      : Window(parent, rows, columns, top, left), name_(std::move(name)), log_(log) {}
  ~ProbeWindow() override { record("deleted"); }

  void paint() override {
    record("paint");
    Window::paint();
  }
  bool handleMessage(Msg& m) override {
    if (Window::handleMessage(m)) return true;
    record("msg");
    return handler_ && handler_(*this, m);
  }
  // Keys reach the probe through handleMessage only: the editing rules of
  // a plain window would take every printable key.
  bool handleKey(KeyBMsg&) override { return false; }

  void setHandler(Handler h) { handler_ = std::move(h); }
  const std::string& name() const { return name_; }

 private:
  void record(const char* event) {
    if (log_ != nullptr) log_->push_back(name_ + ":" + event);
  }

  std::string name_;
  std::vector<std::string>* log_;
  Handler handler_;
};

}  // namespace quillon
