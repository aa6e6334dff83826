// The card writer on a fuzzed image, as the card change transaction uses it: the input's first
// byte chooses the change (even: add a fixed save folder, odd: remove it), the rest is the
// image. The writer may refuse any damage with Bad. When it does not, the changed image must
// pass the transaction's reading back (no new damage, everything untouched as it was); and when
// the image read before the change, the changed image must read too, and must hold the folder with
// its main file's bytes as written (after an add) or not hold it at all (after a removal); anything
// else is a finding. An image that did not read before is still changed, for the sanitizers,
// but nothing is asked of it afterwards: the writer only repairs what it touches.
#include <cstdlib>
#include <string>
#include <vector>

#include "card/card_reader.h"
#include "card/card_writer.h"
#include "card/file_system_check.h"
#include "fuzz_input.h"

namespace {

using cardferry::Bytes;

const char* const folder_name = "BASLUS-29174NR2";

Bytes file_of(std::size_t size, std::uint8_t seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 8));
    return b;
}

// The game's save, its icon.sys and its icon, as an export writes them.
const cardferry::OutSave& the_save() {
    static const cardferry::OutSave save = [] {
        cardferry::OutSave s;
        s.name = folder_name;
        s.saved = 1041292800;
        Bytes main = file_of(70880, 1);
        cardferry::put_u32(main, 0, 70880);
        s.files.push_back({folder_name, main});
        s.files.push_back({"icon.sys", file_of(964, 2)});
        s.files.push_back({"rvx6.ico", file_of(2000, 3)});
        return s;
    }();
    return save;
}

bool reads(const Bytes& image) {
    try {
        (void)cardferry::read_card(image);
        return true;
    } catch (const cardferry::Bad&) {
        return false;
    }
}

// The folder as read back: nullptr when the card does not list it.
const cardferry::SaveFolder* find(const std::vector<cardferry::SaveFolder>& folders) {
    for (const cardferry::SaveFolder& f : folders) {
        if (f.name == folder_name) return &f;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool add = (data[0] & 1) == 0;
    Bytes image = cardferry::fuzz::input_bytes(data + 1, size - 1);
    const bool read_before = reads(image);

    const Bytes before = image;
    Bytes changed;
    cardferry::FileSystemCheck checked;
    std::vector<std::uint32_t> touched;
    try {
        cardferry::CardWriter writer = cardferry::make_card_writer(std::move(image));
        if (add) {
            writer.add_folder(the_save());
        } else if (!writer.remove_folder(folder_name)) {
            return 0;  // no such folder: nothing was changed
        }
        checked = writer.check_before();
        touched = writer.touched_root_entries();
        changed = writer.take_image();
    } catch (const cardferry::Bad&) {
        return 0;  // refused: the transaction keeps the card as it was
    }
    // What the writer did not refuse must pass the transaction's reading back: no damage that
    // was not there, every other directory and file as it was. A change it lets through and the
    // reading back refuses is the writer's fault, whatever the card held.
    try {
        cardferry::CardReader reader(changed);
        reader.parse_superblock();
        reader.limit_total_bytes(std::uint64_t{changed.size()} + 512);
        const cardferry::FileSystemCheck after =
            cardferry::check_file_system(reader, cardferry::CheckDepth::change);
        if (!cardferry::untouched_as_they_were(checked, before, after, changed, touched))
            std::abort();
    } catch (const cardferry::Bad&) {
        std::abort();
    }
    if (!read_before) return 0;

    std::vector<cardferry::SaveFolder> folders;
    try {
        folders = cardferry::read_card(changed);
    } catch (const cardferry::Bad&) {
        std::abort();  // the writer broke a card that read
    }
    const cardferry::SaveFolder* folder = find(folders);
    if (!add) {
        if (folder != nullptr) std::abort();
        return 0;
    }
    if (folder == nullptr || folder->files.size() != 1) std::abort();
    if (folder->files[0].data != the_save().files[0].data) std::abort();
    return 0;
}
