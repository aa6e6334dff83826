#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace cardferry {

// A stream's buffer that hands on what is written to it in whole lines (each with its line
// feed), and on a flush what has come of the line so far, up to its last whole UTF-8
// character: a console that is given a report a byte or a piece at a time shows a character of
// two or more bytes split across writes as as many wrong ones ("Gr????e" for "Größe").
class WholeLines : public std::streambuf {
  public:
    explicit WholeLines(std::function<void(std::string_view)> write);
    ~WholeLines() override;
    WholeLines(const WholeLines&) = delete;
    WholeLines& operator=(const WholeLines&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    void hand_on_lines();

    std::function<void(std::string_view)> write_;
    std::string pending_;
};

}  // namespace cardferry
