#pragma once

#include <stdexcept>
#include <string>

namespace cardferry {

// The one exception of every card and save reader and of the card writer. Its message is a
// complete lower-case phrase meant for the user ("the card's FAT is damaged"); whoever catches
// it puts the phrase into a sentence of its own.
class Bad : public std::runtime_error {
  public:
    explicit Bad(const std::string& message) : std::runtime_error(message) {}
    explicit Bad(const char* message) : std::runtime_error(message) {}
};

}  // namespace cardferry
