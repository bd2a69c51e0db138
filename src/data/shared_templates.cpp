#include "data/shared_templates.h"

#include <map>
#include <string>

#include "platform/no_destructor.h"

namespace quillon {

// The templates are never destroyed: entry fields of windows that static
// objects own may still ask for them while the process ends.

TemplateRef dateTemplate() {
  static NoDestructor<const TemplateRef> t(
      EntryTemplate::make("[1-2][019][0-9][0-9]/[01][0-9]/[0-3][0-9]"));
  return *t;
}

TemplateRef zipTemplate() {
  static NoDestructor<const TemplateRef> t(
      EntryTemplate::make("[0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]"));
  return *t;
}

TemplateRef phoneTemplate() {
  static NoDestructor<const TemplateRef> t(EntryTemplate::make(
      "([2-9][01][0-9])[0-9][0-9][0-9]-[0-9][0-9][0-9][0-9] x[0-9][0-9][0-9][0-9][0-9]"));
  return *t;
}

TemplateRef logicalTemplate() {
  static NoDestructor<const TemplateRef> t(EntryTemplate::make("[TtFf]"));
  return *t;
}

TemplateRef digitsTemplate(int16_t width) {
  // Single-threaded: the program has one message loop and no threads.
  static NoDestructor<std::map<int16_t, TemplateRef>> byWidth;
  TemplateRef& t = (*byWidth)[width];
  if (!t) {
    std::string text;
    for (int16_t i = 0; i < width && i < EntryTemplate::kMaxElements; ++i) text += "[0-9]";
    t = EntryTemplate::make(text);
  }
  return t;
}

}  // namespace quillon
