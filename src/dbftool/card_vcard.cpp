/*
 * Converts between a record of a card table and a vCard, in both directions. findCardColumns comes
 * first: it resolves the columns into a CardColumns, through which both converters reach the
 * fields. cardToVcard reads those fields and appends the vCard line by line. vcardToCard takes a
 * parsed card, brings each value into the form its column stores, and collects pairs of field and
 * text; it leaves writing them to the caller and explains refusals in a list of problems. Phone
 * and zip columns hold bare digits, so punctuation is added on the way out through the shared
 * templates and stripped on the way in.
 */
#include "dbftool/card_vcard.h"

#include <algorithm>
#include <cstdlib>

#include "data/shared_templates.h"
#include "dbftool/count_text.h"
#include "dbftool/cp437_text.h"
#include "dbftool/field_text.h"
#include "dbftool/vcard.h"
#include "xbase/field.h"
#include "xbase/name_compare.h"
#include "xbase/table.h"

namespace quillon {

namespace {

// Main number and extension together fill the 15 input positions of the phone template: 10 + 5.
constexpr int kMainDigits = 10;
constexpr int kLocalDigits = 7;
constexpr int kExtensionDigits = 5;

std::string trimmed(std::string_view s, std::string_view blanks = " \t") {
  const size_t a = s.find_first_not_of(blanks);
  // Text of blanks alone ends here, so the search from the back below is sure to find a character.
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(blanks) - a + 1));
}

// The field's text in UTF-8 without trailing blanks.
std::string textOf(const Field* f) {
  // A column the table lacks reads as an empty one, so callers need no null test of their own.
  if (f == nullptr) return {};
  std::string_view bytes = f->text();
  const size_t end = bytes.find_last_not_of(' ');
  return cp437ToUtf8(end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1));
}

// The field's value as its template shows it, up to the last character
// given (no " x" without an extension, no dash after five zip digits).
std::string shownThrough(const TemplateRef& shape, const Field* f) {
  if (f == nullptr) return {};
  // Without a template, which happens when it could not be allocated, the stored characters are
  // shown bare.
  const std::string shown = shape ? shape->formatFilled(f->text()) : trimmed(f->text(), " ");
  return cp437ToUtf8(shown);
}

std::string shownPhone(const Field* f) { return shownThrough(phoneTemplate(), f); }
std::string shownZip(const Field* f) { return shownThrough(zipTemplate(), f); }

// Family and given name of a contact: the part before a comma is the
// family name ("Doe, Jane"); otherwise the last word is.
std::pair<std::string, std::string> nameParts(const std::string& contact) {
  // "Doe, Jane" and "Jane Doe" both give {"Doe", "Jane"}.
  if (const size_t comma = contact.find(','); comma != std::string::npos) {
    return {trimmed(contact.substr(0, comma)), trimmed(contact.substr(comma + 1))};
  }
  // "Mary Ann Doe" splits at its last space into "Doe" and "Mary Ann". The text must have no
  // trailing blanks, which textOf has removed; otherwise the family name would come out empty. A
  // single word counts as the family name.
  const size_t space = contact.find_last_of(' ');
  if (space == std::string::npos) return {contact, ""};
  return {trimmed(contact.substr(space + 1)), trimmed(contact.substr(0, space))};
}

void line(std::string* out, std::string_view text) { appendVcardLine(text, out); }

// The properties of that name, the preferred (lowest PREF, then first) first.
std::vector<const VcardProperty*> byPreference(const Vcard& card, std::string_view name) {
  std::vector<const VcardProperty*> found = card.all(name);
  // Ranks a property, lower being better. An explicit PREF parameter wins; a TYPE of pref, the
  // vCard 3.0 way of marking preference, counts as 1.
  const auto pref = [](const VcardProperty* p) {
    if (const std::string* v = p->param("PREF")) return std::atoi(v->c_str());
    for (const auto& [key, value] : p->params) {
      if (key == "TYPE" && (value == "pref" || value == "PREF")) return 1;
    }
    // PREF runs from 1 to 100, so an unmarked property sorts behind the marked ones.
    return 101;
  };
  // The sort has to be stable: properties of equal rank keep their order in the card, and callers
  // take the front one.
  std::stable_sort(found.begin(), found.end(), [&](const VcardProperty* a, const VcardProperty* b) {
    return pref(a) < pref(b);
  });
  return found;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The 15 digits PHONE1 stores for a TEL value; false with the reason.
bool phoneDigits(std::string_view value, std::string* out, std::string* why) {
  std::string text = trimmed(value);
  // Markers are searched in a lower-case copy of the same length, so a position found there is
  // valid in text too. Whatever is cut from one must be cut from the other.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower.rfind("tel:", 0) == 0) {
    text.erase(0, 4);
    lower.erase(0, 4);
  }
  // The extension: ";ext=" of a tel: URI, or "x" / "ext" in text.
  size_t ext = lower.find(";ext=");
  size_t extStart = ext == std::string::npos ? std::string::npos : ext + 5;
  if (ext == std::string::npos) {
    // Longer markers come first. With "x" tried first, "ext 12" would match at its second letter
    // and leave an "e" in the main number, which is refused there.
    for (const char* marker : {"ext.", "ext", "x"}) {
      if ((ext = lower.find(marker)) != std::string::npos) {
        extStart = ext + std::string_view(marker).size();
        break;
      }
    }
  }
  std::string main, extension;
  bool plusOne = false;
  // Without an extension ext is npos, and the main part is the whole text.
  const std::string_view mainText = std::string_view(text).substr(0, ext);
  for (size_t i = 0; i < mainText.size(); ++i) {
    const char c = mainText[i];
    if (isDigit(c)) {
      main += c;
    } else if (c == ';') {
      break;  // other parameters of a tel: URI
    } else if (c == '+' && main.empty()) {
      plusOne = i + 1 < mainText.size() && mainText[i + 1] == '1';
    } else if (std::string_view(" -.()/").find(c) == std::string_view::npos) {
      *why = "holds \"" + std::string(1, c) + "\"";
      return false;
    }
  }
  if (ext != std::string::npos) {
    for (char c : std::string_view(text).substr(extStart)) {
      if (isDigit(c)) {
        extension += c;
      } else if (c == ';') {
        break;
      } else if (c != ' ' && c != '.') {
        *why = "holds \"" + std::string(1, c) + "\" in its extension";
        return false;
      }
    }
  }
  // "1-212-555-0123" has 11 digits and loses its leading 1, leaving "2125550123".
  if (main.size() == kMainDigits + 1 && main[0] == '1') main.erase(0, 1);
  // This has to run before the padding below: "+1 555-012" yields the 7 digits "1555012", which
  // would otherwise pass as a local number.
  if (plusOne && main.size() != kMainDigits) {
    *why = "is not a number of 10 digits after +1";
    return false;
  }
  // Three blanks stand in for the area code, so "555-0123" is stored as "   5550123" and its
  // digits stay under the right template positions.
  if (main.size() == kLocalDigits) main.insert(0, kMainDigits - kLocalDigits, ' ');
  // A value with no digits at all passes and gives an empty result; an extension without a main
  // number is refused.
  if (main.size() != kMainDigits && !(main.empty() && extension.empty())) {
    *why = "has " + counted(main.size(), "digit") +
           "; the card keeps numbers of 10 digits, or 7 without the area code";
    return false;
  }
  if (extension.size() > kExtensionDigits) {
    *why = "has an extension of more than 5 digits";
    return false;
  }
  *out = main + extension;
  return true;
}

// The digits ZIPCODE stores for a postal code; false with the reason.
bool zipDigits(std::string_view value, std::string* out, std::string* why) {
  std::string digits;
  for (char c : value) {
    if (isDigit(c)) {
      digits += c;
    } else if (c != ' ' && c != '-') {
      *why = "holds \"" + std::string(1, c) + "\"; the card keeps a zip code of digits";
      return false;
    }
  }
  // "12345-6789" arrives here as "123456789". No digits at all is accepted, so that an address
  // without a postal code is no problem.
  if (!digits.empty() && digits.size() != 5 && digits.size() != 9) {
    *why = "has " + counted(digits.size(), "digit") +
           "; a zip code has 5 or 9";
    return false;
  }
  *out = digits;
  return true;
}

std::string joined(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (const std::string& p : parts) {
    const std::string t = trimmed(p);
    // Blank parts are skipped together with their separator: {"Jane", " ", "Doe"} joined by a
    // blank gives "Jane Doe".
    if (t.empty()) continue;
    if (!out.empty()) out += sep;
    out += t;
  }
  return out;
}

std::string oneLine(std::string text) {
  // Characters are replaced one for one, so a CR LF pair becomes two blanks.
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return text;
}

// Shown in problems: the value as the card had it, cut.
std::string quoted(std::string_view text) {
  std::string t(text.substr(0, 40));
  if (text.size() > 40) t += "...";
  return "\"" + t + "\"";
}

}  // namespace

// Returns an empty string on success, otherwise the reason for the first needed column that fails.
// The search stops there and leaves the later slots of out as they were, so out is complete only
// after success.
std::string findCardColumns(Table& table, bool forImport, CardColumns* out) {
  struct Want {
    const char* name;
    char type;
    Field** slot;
    bool needed;
  } wants[] = {
      {"COMPANY", 'C', &out->company, true}, {"CONTACT", 'C', &out->contact, true},
      {"PHONE1", 'C', &out->phone1, true},   {"PHONE2", 'C', &out->phone2, true},
      {"STREET", 'C', &out->street, true},   {"CITY", 'C', &out->city, true},
      {"STATE", 'C', &out->state, true},     {"ZIPCODE", 'C', &out->zip, true},
      {"NOTES", 'C', &out->notes, true},     {"CRDFILE", 'C', &out->cardFile, false},
      {"KEYTHIS", 'C', &out->key, forImport}, {"DATECRT", 'D', &out->created, forImport},
      {"DATEUPDT", 'D', &out->updated, forImport},
  };
  for (const Want& w : wants) {
    Field* f = table.field(w.name);
    // A column of the right name but another type counts as absent, so the converters can rely on
    // the type of each field they get.
    if (f != nullptr && f->type() != w.type) f = nullptr;
    *w.slot = f;
    if (f == nullptr && w.needed) {
      return std::string("it has no ") + (w.type == 'D' ? "date" : "character") + " field " +
             w.name +
             " (a card table has COMPANY, CONTACT, PHONE1, PHONE2, STREET, CITY, STATE, "
             "ZIPCODE and NOTES" +
             (forImport ? ", and KEYTHIS, DATECRT and DATEUPDT" : "") + ")";
    }
  }
  return {};
}

std::string cardToVcard(const CardColumns& c) {
  std::string out;
  const std::string company = textOf(c.company);
  const std::string contact = textOf(c.contact);
  line(&out, "BEGIN:VCARD");
  line(&out, "VERSION:4.0");
  // vcardToCard looks for this mark: without it, the company name that FN carries below would be
  // read back as a contact.
  if (contact.empty() && !company.empty()) line(&out, "KIND:org");
  line(&out, "FN:" + vcardEscape(contact.empty() ? company : contact));
  if (!contact.empty()) {
    const auto [family, given] = nameParts(contact);
    // N has five components; family and given name fill the first two and the rest stay empty.
    line(&out, "N:" + vcardEscape(family) + ";" + vcardEscape(given) + ";;;");
  }
  if (!company.empty()) line(&out, "ORG:" + vcardEscape(company));
  const std::string phone1 = shownPhone(c.phone1);
  const std::string phone2 = shownPhone(c.phone2);
  // PREF=1 keeps the order across a round trip: the second number has no PREF, ranks 101 in
  // byPreference and returns to PHONE2.
  if (!phone1.empty()) line(&out, "TEL;TYPE=work;PREF=1:" + vcardEscape(phone1));
  if (!phone2.empty()) line(&out, "TEL;TYPE=work:" + vcardEscape(phone2));
  const std::string street = textOf(c.street), city = textOf(c.city), state = textOf(c.state),
                    zip = shownZip(c.zip);
  if (!street.empty() || !city.empty() || !state.empty() || !zip.empty()) {
    // ADR has seven components by position. The first two, post office box and extended address,
    // and the last, the country, have no column here and stay empty.
    line(&out, "ADR;TYPE=work:;;" + vcardEscape(street) + ";" + vcardEscape(city) + ";" +
                   vcardEscape(state) + ";" + vcardEscape(zip) + ";");
  }
  if (const std::string notes = textOf(c.notes); !notes.empty()) {
    line(&out, "NOTE:" + vcardEscape(notes));
  }
  if (const std::string file = textOf(c.cardFile); !file.empty()) {
    line(&out, "CATEGORIES:" + vcardEscape(file));
  }
  line(&out, "END:VCARD");
  return out;
}

bool vcardToCard(const Vcard& card, const CardColumns& c, CardValues* out,
                 std::vector<std::string>* problems, std::vector<std::string>* notes) {
  // The list may already hold problems of other cards, so success is judged by whether it grew
  // during this call.
  const size_t before = problems->size();
  out->fields.clear();
  const std::string at = "line " + std::to_string(card.line) + ": ";
  // A card that names no version is let through and read like the others.
  if (!card.version.empty() && card.version != "4.0" && card.version != "3.0") {
    problems->push_back(at + "vCard " + card.version + " is not read (4.0 and 3.0 are)");
    return false;
  }
  for (const VcardProperty& p : card.properties) {
    const std::string* encoding = p.param("ENCODING");
    if (encoding != nullptr && *encoding != "8bit" && *encoding != "8BIT") {
      problems->push_back("line " + std::to_string(p.line) + ": " + p.name + " is encoded as " +
                          *encoding + ", which is not read");
    }
  }
  // Stops before any value is converted, since encoded text would be taken literally. The loop has
  // by then reported every encoded property, not just the first.
  if (problems->size() > before) return false;

  // Each value checked against its field.
  const auto put = [&](Field* field, const std::string& text, const VcardProperty* from) {
    if (field == nullptr) return;
    std::string stored, why;
    if (!importFieldText(*field, text, &stored, &why)) {
      problems->push_back("line " + std::to_string(from ? from->line : card.line) + ": " +
                          (from ? from->name + " " : std::string()) + quoted(text) + " for " +
                          field->name() + ": " + why);
      return;
    }
    out->fields.emplace_back(field, std::move(stored));
  };
  const auto first = [&](std::string_view name) -> const VcardProperty* {
    const std::vector<const VcardProperty*> found = byPreference(card, name);
    return found.empty() ? nullptr : found.front();
  };

  const VcardProperty* org = first("ORG");
  // The components of ORG, such as company and department, become one text: "Acme;Sales" gives
  // "Acme, Sales".
  put(c.company, org ? joined(vcardSplit(org->value, ';'), ", ") : "", org);

  const VcardProperty* kind = first("KIND");
  const bool ofCompany = kind != nullptr && trimmed(vcardUnescape(kind->value)) == "org";
  std::string contact;
  const VcardProperty* name = first("FN");
  if (!ofCompany && name != nullptr) {
    contact = trimmed(oneLine(vcardUnescape(name->value)));
  } else if (!ofCompany && (name = first("N")) != nullptr) {
    const std::vector<std::string> parts = vcardSplit(name->value, ';');
    // N puts the family name first, so "Doe;Jane" is turned round into "Jane Doe". The size tests
    // cover a value with fewer components.
    contact = joined({parts.size() > 1 ? parts[1] : "", parts.empty() ? "" : parts[0]}, " ");
  }
  put(c.contact, contact, name);

  const std::vector<const VcardProperty*> phones = byPreference(card, "TEL");
  Field* phoneFields[] = {c.phone1, c.phone2};
  // Runs for both columns even when the card has fewer numbers; the unfilled one is put as empty
  // text.
  for (size_t i = 0; i < 2; ++i) {
    std::string digits;
    if (i < phones.size()) {
      std::string why;
      const std::string value = vcardUnescape(phones[i]->value);
      if (!phoneDigits(value, &digits, &why)) {
        problems->push_back("line " + std::to_string(phones[i]->line) + ": TEL " + quoted(value) +
                            " " + why);
        // The refusal is already reported, so this column gets no entry, but the other number is
        // still checked.
        continue;
      }
    }
    put(phoneFields[i], digits, i < phones.size() ? phones[i] : nullptr);
  }
  if (phones.size() > 2) {
    // Dropped extras are a note and not a problem, so the card can still succeed.
    notes->push_back(at + std::to_string(phones.size()) +
                     " telephone numbers: the first two by preference are kept");
  }

  const std::vector<const VcardProperty*> addresses = byPreference(card, "ADR");
  std::vector<std::string> adr;
  if (!addresses.empty()) adr = vcardSplit(addresses.front()->value, ';');
  // Makes indexes 1 to 5 valid below even when ADR is shorter or absent; the added components are
  // empty.
  adr.resize(7);
  const VcardProperty* address = addresses.empty() ? nullptr : addresses.front();
  const auto listed = [](const std::string& part) { return joined(vcardSplit(part, ','), ", "); };
  // The extended address goes before the street: "Suite 5" and "1 Main St" give "Suite 5, 1 Main
  // St". Post office box and country are not carried over.
  put(c.street, oneLine(joined({listed(adr[1]), listed(adr[2])}, ", ")), address);
  put(c.city, oneLine(listed(adr[3])), address);
  put(c.state, oneLine(listed(adr[4])), address);
  std::string zip, why;
  if (zipDigits(adr[5], &zip, &why)) {
    put(c.zip, zip, address);
  } else {
    // address cannot be null here: zipDigits refuses only a value that is not empty, and without
    // an ADR every component is empty.
    problems->push_back("line " + std::to_string(address->line) + ": ADR postal code " +
                        quoted(adr[5]) + " " + why);
  }
  if (addresses.size() > 1) {
    notes->push_back(at + std::to_string(addresses.size()) +
                     " addresses: the first by preference is kept");
  }

  const VcardProperty* note = first("NOTE");
  put(c.notes, note ? trimmed(oneLine(vcardUnescape(note->value))) : "", note);
  if (c.cardFile != nullptr) {
    const VcardProperty* categories = first("CATEGORIES");
    std::string file;
    if (categories != nullptr) {
      const std::vector<std::string> all = vcardSplit(categories->value, ',');
      // Only the first category is kept, in capitals; the others are dropped without a note.
      file = all.empty() ? "" : upperName(trimmed(all.front()));
    }
    put(c.cardFile, file, categories);
  }
  // On false, out may still hold the values that passed, so the caller must go by the result and
  // not by whether fields is empty.
  return problems->size() == before;
}

}  // namespace quillon
