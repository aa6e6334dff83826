#include "ui/picture_file.h"

#include <string>

#include "actions/file_output.h"
#include "ui/bmp_header.h"

namespace cardferry::ui {

bool write_picture_file(const std::filesystem::path& path, std::int32_t w, std::int32_t h,
                        ByteSpan pixels) {
    Bytes file = bmp_header(w, h);
    file.insert(file.end(), pixels.data(), pixels.data() + pixels.size());
    std::string error;  // picture mode is unattended: the file's absence is its answer
    return replace_whole_file(path, file, error);
}

}  // namespace cardferry::ui
