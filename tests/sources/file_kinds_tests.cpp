// The table of file kinds holds together: every other list of kinds is taken from it.
#include "sources/file_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/card_builder.h"
#include "support/sharkport_and_psv_files.h"
#include "support/test_files.h"
#include "ui/file_types.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(FileKinds, AreLowerCaseExtensionsNamedOnceEachWhatTheyAre) {
    std::set<std::string> seen;
    std::set<const SaveFormat*> written_formats;
    for (const FileKind& kind : file_kinds) {
        const std::string ext = kind.extension;
        EXPECT_TRUE(seen.insert(ext).second) << ext;
        ASSERT_GE(ext.size(), 2u);
        EXPECT_EQ(ext[0], '.');
        for (const char c : ext.substr(1))
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << ext;
        EXPECT_EQ(file_kind(ext), &kind);
        EXPECT_TRUE(kind.readable) << ext;  // nothing is written that is not read back
        const bool card = kind.role == FileRole::card_image;
        EXPECT_EQ(is_card_extension(ext), card) << ext;
        EXPECT_EQ(is_save_file_extension(ext), !card) << ext;
        EXPECT_EQ(kind.format == nullptr, card) << ext;
        if (card) {
            EXPECT_STREQ(kind.made_by, "") << ext;
        } else {
            EXPECT_FALSE(kind.ecc) << ext;
            EXPECT_STRNE(kind.made_by, "") << ext;
            // Each save file written has a layout of its own, which the export is told by.
            if (kind.writable) {
                EXPECT_TRUE(written_formats.insert(kind.format).second) << ext;
            }
        }
        if (kind.offered_as[0] != '\0') {
            EXPECT_TRUE(kind.writable) << ext;
        }
    }
    EXPECT_EQ(file_kind(".PS2"), nullptr);  // the callers lower-case first
    EXPECT_EQ(file_kind(".txt"), nullptr);
    EXPECT_EQ(file_kind(""), nullptr);
}

TEST(FileKinds, TheNewCardsDialogOffersOneFormWithAndOneWithoutTheSpareArea) {
    const std::vector<OfferedKinds> forms = offered_kinds(FileRole::card_image);
    ASSERT_EQ(forms.size(), 2u);
    for (const OfferedKinds& form : forms) {
        for (const FileKind* kind : form.kinds)
            EXPECT_EQ(kind->ecc, form.kinds.front()->ecc);
    }
    EXPECT_TRUE(forms[0].kinds.front()->ecc);
    EXPECT_FALSE(forms[1].kinds.front()->ecc);
}

TEST(FileKinds, JoinedAsTheTextsNameThem) {
    const std::vector<const FileKind*> written = kinds_of(FileRole::save_file, Which::writable);
    EXPECT_EQ(joined_extensions(written, ", ", " or "), ".psu, .max or .cbs");
    EXPECT_EQ(joined_extensions(written, ";", ";", "*"), "*.psu;*.max;*.cbs");
    EXPECT_EQ(joined_extensions({written.front()}, ", ", " or "), ".psu");
    EXPECT_EQ(joined_extensions({}, ", ", " or "), "");
}

// A new card is offered in one form with the spare area and one without: the texts name the
// kinds of each form, and the first of each as the emulators' cards.
TEST(FileKinds, NewCardKindsAreTheOfferedFormsSplitByTheSpareArea) {
    const std::vector<OfferedKinds> forms = offered_kinds(FileRole::card_image);
    std::size_t offered = 0;
    for (const OfferedKinds& form : forms)
        offered += form.kinds.size();
    const std::vector<const FileKind*> with_ecc = new_card_kinds(true);
    const std::vector<const FileKind*> without = new_card_kinds(false);
    EXPECT_EQ(with_ecc.size() + without.size(), offered);
    for (bool ecc : {true, false}) {
        const std::vector<const FileKind*> kinds = ecc ? with_ecc : without;
        ASSERT_FALSE(kinds.empty()) << ecc;
        for (const FileKind* kind : kinds) {
            EXPECT_EQ(kind->ecc, ecc) << kind->extension;
            EXPECT_TRUE(kind->writable) << kind->extension;
            EXPECT_EQ(kind->role, FileRole::card_image) << kind->extension;
            EXPECT_STRNE(kind->offered_as, "") << kind->extension;
        }
    }
    const std::vector<const FileKind*> emulators = emulator_card_kinds();
    ASSERT_EQ(emulators.size(), forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i)
        EXPECT_EQ(emulators[i], forms[i].kinds.front()) << i;
}

TEST(FileKinds, NamedWithTheirMakersOneMakerTogether) {
    const std::vector<const FileKind*> read = kinds_of(FileRole::save_file, Which::readable);
    EXPECT_EQ(extensions_with_makers(read, ", ", " or "),
              ".psu (uLaunchELF, EMS), .max (Max Drive), .cbs (CodeBreaker), .sps and .xps "
              "(SharkPort, X-Port) or .psv (PS3)");
    const std::vector<const FileKind*> shark = {file_kind(".sps"), file_kind(".xps")};
    EXPECT_EQ(extensions_with_makers(shark, ", ", " or "), ".sps and .xps (SharkPort, X-Port)");
    EXPECT_EQ(extensions_with_makers({file_kind(".psv")}, ", ", " or "), ".psv (PS3)");
    EXPECT_EQ(extensions_with_makers({}, ", ", " or "), "");
}

// "Add cards or files..." offers every kind the program reads; the card picker every card.
TEST(FileKinds, ThePickersOfferEveryKindRead) {
    const std::vector<ui::FileType> sources = ui::source_file_types();
    const std::vector<ui::FileType> cards = ui::card_image_file_types();
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(sources[1].pattern, "*.*");
    EXPECT_EQ(cards[1].pattern, "*.*");
    for (const FileKind& kind : file_kinds) {
        const std::string pattern = std::string("*") + kind.extension;
        EXPECT_NE((";" + sources[0].pattern + ";").find(";" + pattern + ";"), std::string::npos)
            << pattern;
        EXPECT_EQ((";" + cards[0].pattern + ";").find(";" + pattern + ";") != std::string::npos,
                  kind.role == FileRole::card_image)
            << pattern;
    }
}

// A file of a save-file kind's format holding the save: made by the format's own writer where
// the program makes such files, by the tests' SharkPort and PS3 builders where it does not.
Bytes file_of(const FileKind& kind, const OutSave& save) {
    if (kind.format->write != nullptr) return kind.format->write(save);
    if (kind.format == &sharkport_file_format) return test::make_sps(save);
    if (kind.format == &psv_file_format) return test::make_psv(save);
    ADD_FAILURE() << "no test file of the format of " << kind.extension;
    return {};
}

// Opening a file asks the table: a file of each save-file kind is told by its format's test
// alone, whatever the order the formats are tried in, and read by its format's reader.
TEST(FileKinds, EachSaveFileIsToldByItsFormatAloneAndReadByIt) {
    const std::string name = "BASLUS-29174NR2";
    const OutSave save{name, 1041292800, {{name, test::game_save(3)}, {"icon.sys", Bytes(964, 7)}}};
    for (const FileKind& kind : file_kinds) {
        if (kind.role != FileRole::save_file) continue;
        const Bytes file = file_of(kind, save);
        EXPECT_EQ(save_format_of(file), kind.format) << kind.extension;
        for (const FileKind& other : file_kinds) {
            if (other.format != nullptr && other.format != kind.format) {
                EXPECT_FALSE(other.format->recognises(file))
                    << kind.extension << " taken for " << other.extension;
            }
        }
        const SaveFolder read = kind.format->read(file);
        EXPECT_EQ(read.name, name) << kind.extension;
        ASSERT_EQ(read.files.size(), save.files.size()) << kind.extension;
        for (std::size_t i = 0; i < save.files.size(); ++i) {
            EXPECT_EQ(read.files[i].name, save.files[i].name) << kind.extension;
            EXPECT_EQ(read.files[i].data, save.files[i].data) << kind.extension;
        }
    }
}

// A card image, with or without the spare area, a card never formatted, and files of no kind
// are no save file of any format.
TEST(FileKinds, NoFormatTakesACardOrAFileOfNoKind) {
    const std::string name = "BASLUS-29174NR2";
    const SaveFolder folder{name, 1041292800, {{name, test::game_save(3)}}};
    const Bytes files[] = {
        test::card_with({folder}),       test::card_with({folder}, true),
        Bytes(0x800000, 0xFF),           Bytes(1536, 0),
        test::text_bytes("Ps2PowerSav"), Bytes{'C', 'F', 'U'},
        test::text_bytes("notes\n"),     Bytes{},
    };
    for (const Bytes& file : files)
        EXPECT_EQ(save_format_of(file), nullptr) << file.size() << " bytes";
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
