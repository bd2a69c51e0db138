#include "print/fill_from_record.h"

#include <string>

#include "data/data_field.h"
#include "data/db_object.h"
#include "platform/dos_path.h"
#include "print/print_page.h"
#include "tui/entry_template.h"

namespace quillon {

namespace {

constexpr int16_t kMaxText = 80;

}  // namespace

void fillFromRecord(PrintPage& page, const DbObject& record, const char* alias) {
  const std::string_view wanted = alias != nullptr ? alias : "";
  for (int16_t n = 1;; ++n) {
    const DataField* field = record.FindField(n);
    if (field == nullptr) break;
    const char* name = record.FieldName(n);
    if (name == nullptr) continue;
    bool read = false;
    std::string text;
    for (const PrintItem& item : page.items()) {
      if (!equalsIgnoringCase(item.alias(), wanted) || !equalsIgnoringCase(item.field(), name)) {
        continue;
      }
      if (!read) {
        char value[kMaxText + 1] = {};
        field->GetString(value, sizeof value);
        text = value;
        const TemplateRef form = field->templateRef();
        // Shown through the template, without the literals that follow the
        // last character given: a zip of five digits prints without its
        // dash, a telephone number without an extension without " x".
        if (form != nullptr && form->size() < kMaxText) text = form->formatFilled(text);
        read = true;
      }
      item.render(page, text);
    }
  }
}

}  // namespace quillon
