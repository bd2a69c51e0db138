/*
 * Implements the counting that keeps a shared list source alive: the source deletes itself once a
 * release brings its count to zero.
 */
#include "tui/list_source.h"

namespace quillon {

bool ListSource::isA(std::string_view name) const {
  return name == "ListSource" || RttiObject::isA(name);
}

void ListSource::release() {
  if (references_ > 0 && --references_ == 0) delete this;
}

void ListSourceHolder::reset(ListSource* source) {
  if (source != nullptr) source->acquire();
  ListSource* old = source_;
  source_ = source;
  if (old != nullptr) old->release();
}

}  // namespace quillon
