#pragma once
// Class identity by name. Every class of the window and message system (and
// the record and print objects built on it) answers isA for its own class
// name and for the name of each of its bases, so code that needs a specific
// class asks isA instead of relying on language type information.
//
// A derived class overrides isA as
//   return name == "Derived" || Base::isA(name);

#include <string_view>

namespace quillon {

class RttiObject {
 public:
  virtual ~RttiObject() = default;
  // True when name is this object's class name or the name of one of its
  // bases. RttiObject itself answers for "RttiObject".
  virtual bool isA(std::string_view name) const { return name == "RttiObject"; }
};

}  // namespace quillon
