#pragma once

#include <string>

namespace cardferry::test {

// While it lives, the test's thread is refused what files' permissions refuse, root too: the
// two capabilities by which root reads and enters whatever it likes are left out of its
// effective set (they stay permitted, and come back when this goes). So a folder or a file made
// unreadable with chmod is unreadable to the program's code in the test, as to a player's
// ordinary user. Under wine, and where the capabilities cannot be changed, it does nothing and
// says why.
class PermissionsHold {
  public:
    PermissionsHold();
    ~PermissionsHold();
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

    // Empty when permissions hold now; otherwise why not, for the skip message.
    const std::string& why_not() const { return why_not_; }

  private:
    std::string why_not_;
    bool dropped_ = false;
};

}  // namespace cardferry::test
