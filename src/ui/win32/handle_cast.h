#pragma once

// Win32 hands handles and structures through the integer parameters of its messages, and
// takes a control id or a system colour where a handle goes: this is the one place where
// integers turn into handles or structures and back.
#include <windows.h>

#include <commctrl.h>

namespace cardferry::ui {

template <class Handle, class Integer>
Handle handle_from(Integer value) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the system's own calling convention.
    return reinterpret_cast<Handle>(static_cast<INT_PTR>(value));
}

// A handle or pointer as a message's parameter or result.
template <class Pointer>
LPARAM param_from(Pointer pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// The structure a message's parameter points to.
template <class Structure>
Structure& structure_at(LPARAM value) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the system's own calling convention.
    return *reinterpret_cast<Structure*>(value);
}

// The whole notification that a WM_NOTIFY's header begins (NMLISTVIEW, NMLVCUSTOMDRAW, ...).
template <class Notification>
Notification& notification_at(NMHDR& header) {
    return reinterpret_cast<Notification&>(header);
}

// A function the system's module exports, under the type the named call has.
template <class Function>
Function function_from(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

}  // namespace cardferry::ui
