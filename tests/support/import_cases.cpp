#include "support/import_cases.h"

#include "support/card_builder.h"
#include "support/test_files.h"

namespace cardferry::test {

Bytes ready_damaged_ready(bool ecc) {
    CardBuilder card;
    card.add_folder("BASLUS-29174NR2", {{"BASLUS-29174NR2", game_save(1)}}, 0);
    card.add_folder("BESLES-58246NR2", {{"BESLES-58246NR2", Bytes(70000, 0)}}, 0);
    card.add_folder("BKSLPM-64410NR2", {{"BKSLPM-64410NR2", game_save(3)}}, 0);
    return card.image(ecc);
}

const std::vector<ImportRefusal>& import_refusals() {
    // The card has two ready saves: 3 is one too many. A value that is not a number, with
    // anything after its digits or beyond the 32-bit range, names no save; each is shown as
    // it was typed.
    static const std::vector<ImportRefusal> cases{
        {{"--import", "0", "--name", "Bob"}, "There is no save number 0.\n"},
        {{"--import", "-1", "--name", "Bob"}, "There is no save number -1.\n"},
        {{"--import", "-3", "--name", "Bob"}, "There is no save number -3.\n"},
        {{"--import", "3", "--name", "Bob"}, "There is no save number 3.\n"},
        {{"--import", "two", "--name", "Bob"}, "There is no save number two.\n"},
        {{"--import", "x", "--name", "Bob"}, "There is no save number x.\n"},
        {{"--import", "1x", "--name", "Bob"}, "There is no save number 1x.\n"},
        {{"--import", "2 ", "--name", "Bob"}, "There is no save number 2 .\n"},
        {{"--import", "99999999999999999999", "--name", "Bob"},
         "There is no save number 99999999999999999999.\n"},
        {{"--import", "4294967297", "--name", "Bob"}, "There is no save number 4294967297.\n"},
        {{"--import", "1"}, "A profile needs a name.\n"},
        {{"--import", "1", "--name", "con"}, "Windows keeps that name for itself.\n"},
        {{"--import", "1", "--name", "a:b"},
         "Letters, digits and plain signs only (not < > : \" / \\ | ? *).\n"},
    };
    return cases;
}

std::string last_line(const std::string& out) {
    const std::size_t end = out.size() > 1 ? out.rfind('\n', out.size() - 2) : std::string::npos;
    return end == std::string::npos ? out : out.substr(end + 1);
}

}  // namespace cardferry::test
