#pragma once

// Win32 hands handles through integer message parameters and results, and takes a control id
// or a system colour where a handle goes; this is the one place they turn into handles.
#include <windows.h>

namespace cardferry::ui {

template <class Handle, class Integer>
Handle handle_from(Integer value) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the system's own calling convention.
    return reinterpret_cast<Handle>(static_cast<INT_PTR>(value));
}

}  // namespace cardferry::ui
