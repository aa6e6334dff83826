#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "actions/import_many.h"
#include "base/catalogue.h"
#include "ui/access_keys.h"

namespace cardferry::ui {

// The dialog of an import of several saves at once, as its logic: one row for each save, with
// the name its new profile will get (or the profile that has it already, and nothing is made
// of it), each name changed in place and checked as it is typed, the reason beside a refused
// one; Import all only while every name is accepted. The Win32 dialog shows what this says and
// hands each keystroke's text to set_name; the tests drive it as the user would.
class ImportNames {
  public:
    // `profiles` are the profiles there now, which a name may not take.
    ImportNames(ImportPlan plan, std::vector<std::string> profiles);

    struct Row {
        std::string save;   // "USA save (BASLUS-29174NR2), saved 2003-01-05 21:54"
        std::string from;   // the save's short source text
        std::string name;   // as typed; the profile that has the save for a row skipped
        std::string check;  // "OK", the reason the name is refused, or why it is skipped
        bool editable = false;
        bool refused = false;
    };
    std::size_t size() const { return rows_.size(); }
    const Row& row(std::size_t index) const { return rows_.at(index); }

    // The name of a row as the user typed it: every row is checked again (a name given twice
    // refuses both, and changing one frees the other).
    void set_name(std::size_t index, const std::string& typed);

    // Whether Import all may be pressed: some save will be made and no name is refused.
    bool all_accepted() const;
    // How many profiles Import all makes.
    std::size_t to_make() const;

    // The plan with the names as typed, cleaned as the import cleans them.
    ImportPlan plan() const;

  private:
    void check_all();

    ImportPlan plan_;
    std::vector<std::string> profiles_;
    std::vector<Row> rows_;
};

// The dialog's fixed texts.
inline constexpr const char* import_names_title = en("Import - Cardferry");
inline constexpr const char* import_names_instruction =
    en("Each save becomes a new profile under the name beside it. Select a save and type to "
       "change its name; profiles there already are never changed.");
inline constexpr KeyedText import_names_label{en("Name of the selected save:"), 'N'};
inline constexpr KeyedText import_all_button{en("Import all"), 'I'};
inline constexpr const char* name_accepted = en("OK");
inline constexpr const char* column_save = en("Save");
inline constexpr const char* column_from = en("From");
inline constexpr const char* column_name = en("New profile");
inline constexpr const char* column_check = en("Check");

// "Import 3 saves..." for the Import button with several ready saves selected.
std::string import_many_button(std::size_t saves);

}  // namespace cardferry::ui
