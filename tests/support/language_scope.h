#pragma once

#include "base/catalogue.h"

namespace cardferry {

// The texts in a language for as long as this lives; English again afterwards, as every other
// test expects.
class LanguageScope {
  public:
    explicit LanguageScope(Language language) { set_language(language); }
    ~LanguageScope() { set_language(Language::en); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace cardferry
